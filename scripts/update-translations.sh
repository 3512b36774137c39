#!/bin/sh
# Brings every catalogue up to date with the sources; new texts arrive unfinished and need their translations.
set -e
cd "$(dirname "$0")/.."
exec /usr/lib/qt6/bin/lupdate -silent -locations none -no-obsolete -I src/core -I src src -ts res/i18n/main_*.ts
