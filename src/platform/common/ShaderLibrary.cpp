/*
 * Keeps two maps from shown name to preset path, one fixed at construction and one filled from the
 * user's folder. A refresh runs on a pool thread: it drops entries whose file is gone, adds files
 * not yet known, and then onScanFinished is emitted on the owner's thread. Lookups ask the user's
 * map first, under the mutex, and then the built-in one, which needs no lock because nothing
 * changes it after the constructor.
 */
#include "platform/common/ShaderLibrary.h"

#include "services/Paths.h"
#include "services/SettingsKeys.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

const QString ShaderLibrary::StockShaderName = QStringLiteral("Stock");

namespace {

// Turns a path relative to the shaders folder into a list name: "crt/my-shader.glslp" becomes "Crt
// / My Shader (P)". Hyphens turn into spaces in the file name only, not in folder names.
QString shaderDisplayName(const QString& relativePath)
{
    const QFileInfo info(relativePath);
    const QString sub = info.path();
    const QString base = info.completeBaseName().replace(QLatin1Char('-'), QLatin1Char(' '));
    QString display = base;
    // QFileInfo gives "." as the path of a file that lies directly in the root, which must not
    // show up as a folder.
    if (!sub.isEmpty() && sub != QLatin1String("."))
        display = QString(sub).replace(QLatin1Char('/'), QStringLiteral(" / ")) + QStringLiteral(" / ") + base;
    QStringList parts = display.split(QLatin1Char(' '));
    for (QString& part : parts)
        if (!part.isEmpty() && part != QLatin1String("/"))
            part[0] = part.at(0).toUpper();
    display = parts.join(QLatin1Char(' '));
    if (info.fileName().endsWith(QLatin1String(".glslp")))
        display += QStringLiteral(" (P)");
    // 17 characters and three dots make exactly MaxShaderNameLength, so the two must change
    // together. The cut comes after the suffix is added, so a long name loses its "(P)".
    if (display.size() > ShaderLibrary::MaxShaderNameLength)
        display = display.left(17) + QStringLiteral("...");
    return display;
}

} // namespace

ShaderLibrary::ShaderLibrary(QObject* parent) : QObject(parent)
{
    builtInShaders = {{QStringLiteral("Black & White TV"), QStringLiteral(":/shaders/black-and-white-tv.glslp")},
                      {QStringLiteral("Game Boy\u00AE Advance LCD"), QStringLiteral(":/shaders/gba-lcd.glslp")},
                      {QStringLiteral("Game Boy\u00AE LCD"), QStringLiteral(":/shaders/gameboy-lcd.glslp")},
                      {QStringLiteral("Home CRT"), QStringLiteral(":/shaders/crt-trinitron.glslp")},
                      {QStringLiteral("No Pixels"), QStringLiteral(":/shaders/no-pixels.glslp")},
                      {QStringLiteral("Old VHS\u00AE"), QStringLiteral(":/shaders/vhs.glslp")},
                      {QStringLiteral("S-Video Cable"), QStringLiteral(":/shaders/composite-bleed.glslp")},
                      {StockShaderName, SettingsKeys::DEFAULT_SHADER_PATH}};
}

// The watchers are found because refreshShaders makes each one a child of this object.
ShaderLibrary::~ShaderLibrary()
{
    // A scan on the pool works on this object's preset map: it must end before the map goes.
    for (auto* watcher : findChildren<QFutureWatcher<void>*>())
        watcher->waitForFinished();
}

QStringList ShaderLibrary::getNames() const
{
    QStringList names = builtInShaders.keys();
    QMutexLocker lock(&userShadersMutex);
    return names + userShaders.keys();
}

// The lookup runs with the mutex held on its first call, so it must not lock it again: QMutex is
// not recursive and would deadlock. An empty result means not found and leads on to the built-in
// map.
QString ShaderLibrary::userFirst(const std::function<QString(const QMap<QString, QString>&)>& lookup) const
{
    QString found;
    {
        QMutexLocker lock(&userShadersMutex);
        found = lookup(userShaders);
    }
    return found.isEmpty() ? lookup(builtInShaders) : found;
}

QString ShaderLibrary::getPath(const QString& name) const
{
    return userFirst([&name](const QMap<QString, QString>& presets) { return presets.value(name); });
}

QString ShaderLibrary::getName(const QString& path) const
{
    // A search by value through the whole map; if several names share the path, the first in name
    // order is returned.
    return userFirst([&path](const QMap<QString, QString>& presets) { return presets.key(path); });
}

bool ShaderLibrary::isOffered(const QString& path) const
{
    if (builtInShaders.values().contains(path))
        return true;
    QMutexLocker lock(&userShadersMutex);
    return userShaders.values().contains(path);
}

void ShaderLibrary::refreshShaders()
{
    auto* watcher = new QFutureWatcher<void>(this);
    // Connected before setFuture, so that even a scan that ends at once is reported. The watcher
    // is still emitting here, hence deleteLater rather than delete.
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
        emit onScanFinished();
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([this] { updateShaderCollection(); }));
}

// Runs on a pool thread and locks for one change at a time, so a reader may see a half-updated
// list until onScanFinished.
void ShaderLibrary::updateShaderCollection()
{
    const QStringList deleted = findDeletedShaders();
    qInfo() << "Deleted shaders:" << deleted.size();
    for (const QString& name : deleted) {
        QMutexLocker lock(&userShadersMutex);
        userShaders.remove(name);
    }
    loadAdditionalShaders();
}

void ShaderLibrary::loadAdditionalShaders()
{
    qInfo() << "Loading additional shaders from AppData/shaders";
    const QString path = Paths::getShadersPath();
    const QDir folder(path);
    if (!folder.exists()) {
        qWarning() << "Shaders directory does not exist:" << path;
        return;
    }
    const QStringList files = findShaderFiles(folder);
    qInfo() << "Found" << files.size() << "shader preset files";
    // The closing slash keeps a sibling such as "shaders2" from matching and leaves the rest of
    // the path without a leading slash.
    const QString root = folder.absolutePath() + QLatin1Char('/');
    for (const QString& file : files) {
        {
            // Known files keep their entry. The lock is released before the name is built, so
            // readers wait less.
            QMutexLocker lock(&userShadersMutex);
            if (userShaders.values().contains(file))
                continue;
        }
        const QString display = shaderDisplayName(file.startsWith(root) ? file.mid(root.size()) : file);
        QMutexLocker lock(&userShadersMutex);
        // Checked again because an overlapping scan may have added the file since the first check.
        if (!userShaders.values().contains(file))
            userShaders.insert(display, file);
    }
}

QStringList ShaderLibrary::findShaderFiles(const QDir& folder)
{
    return findShaderFiles(folder, 0);
}

QStringList ShaderLibrary::findShaderFiles(const QDir& folder, int depth)
{
    QStringList found;
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.glslp"), QStringLiteral("*.glsl")},
                                                     QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& file : files)
        found.append(file.absoluteFilePath());
    // The root is depth 0, so a folder at depth 8 still has its own files listed but its
    // subfolders are not entered.
    if (depth >= MaxShaderFolderDepth)
        return found;
    // A linked folder may lead back up the tree: only real subfolders are searched.
    const QFileInfoList subfolders =
        folder.entryInfoList(QStringList(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& subfolder : subfolders) {
        // Only subfolders are tested, so a root that is itself called "shaders" is still searched.
        const QString name = subfolder.fileName();
        if (name == QLatin1String("textures") || name == QLatin1String("shaders"))
            continue;
        found += findShaderFiles(QDir(subfolder.absoluteFilePath()), depth + 1);
    }
    return found;
}

// Collects names instead of removing entries, which would disturb the iteration. The mutex stays
// held during the file checks, so lookups on the owner's thread wait for them.
QStringList ShaderLibrary::findDeletedShaders()
{
    QStringList deleted;
    QMutexLocker lock(&userShadersMutex);
    for (auto it = userShaders.cbegin(); it != userShaders.cend(); ++it)
        if (!QFileInfo::exists(it.value()))
            deleted.append(it.key());
    return deleted;
}
