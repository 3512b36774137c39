#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the test bench need; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6openglwidgets6 qt6-serialport-dev qt6-multimedia-dev
  qt6-svg-dev libqt6svgwidgets6 libqt6sql6-sqlite qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libsdl2-dev libserialport-dev libusb-1.0-0-dev libssl-dev libsamplerate0-dev zlib1g-dev libzip-dev zipcmp zipmerge ziptool
  libboost-dev librcheevos-dev retroarch-dev libinih1 libxcb1-dev
  xvfb xauth libgl1-mesa-dri mesa-utils pulseaudio umockdev libumockdev-dev socat dfu-util iproute2
  openssl libsqlite3-dev sqlite3
  fonts-inter fonts-jetbrains-mono fonts-wqy-microhei python3-fonttools python3-pil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}"
