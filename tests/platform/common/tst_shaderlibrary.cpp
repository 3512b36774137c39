// test-labels: unit
#include "platform/common/ShaderLibrary.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks which preset files ShaderLibrary finds in the shaders folder and how the names it offers
// follow that folder. The set-up empties the folder and plants a small tree that both tests read.
// Each test makes its own library, so only the files on disk are shared; the second test adds a
// preset, scans, removes it and scans again.
QString presetPath(const QString& relative)
{
    return QDir(Paths::getShadersPath()).absoluteFilePath(relative);
}

// Creates the parent folders as needed and gives false when the file cannot be opened or written.
bool writePreset(const QString& relative)
{
    const QString path = presetPath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("// preset\n") > 0;
}

} // namespace

class TestShaderLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void scanStaysInsideTheFolderTree();
    void userPresetsFollowTheFolder();

private:
    // Runs one folder scan to its end.
    void scan(ShaderLibrary& library);
};

void TestShaderLibrary::initTestCase()
{
    // The tests compare whole lists, so a preset left from an earlier run would break them.
    QDir(Paths::getShadersPath()).removeRecursively();
    // The files under "textures" and "shaders" are planted to be left out: no expected list below
    // names them.
    for (const char* file :
         {"crt/royale.glslp", "my-shader.glsl", "textures/a.glslp", "shaders/b.glsl", "1/2/3/4/5/6/7/8/eight.glsl"})
        QVERIFY(writePreset(file));
    // A folder link back to its parent: the scan must not follow it round.
    QVERIFY(QFile::link(QStringLiteral(".."), presetPath(QStringLiteral("crt/loop"))));
    // Nine folders down is deeper than the scan goes.
    QVERIFY(writePreset(QStringLiteral("1/2/3/4/5/6/7/8/9/deep.glsl")));
}

void TestShaderLibrary::scan(ShaderLibrary& library)
{
    // The spy must exist before the scan starts, or a signal sent early would be missed.
    QSignalSpy finished(&library, &ShaderLibrary::onScanFinished);
    library.refreshShaders();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
}

void TestShaderLibrary::scanStaysInsideTheFolderTree()
{
    ShaderLibrary library;
    QStringList found = library.findShaderFiles(QDir(Paths::getShadersPath()));
    // Sorted, so that the order in which folders are read does not matter. The file eight folders
    // down is still found; the one nine down is not.
    found.sort();
    const QStringList expected{presetPath(QStringLiteral("1/2/3/4/5/6/7/8/eight.glsl")),
                               presetPath(QStringLiteral("crt/royale.glslp")),
                               presetPath(QStringLiteral("my-shader.glsl"))};
    QCOMPARE(found, expected);
}

void TestShaderLibrary::userPresetsFollowTheFolder()
{
    ShaderLibrary library;
    const QStringList builtIn = library.getBuiltInNames();
    // The planted files are already on disk, but until the first scan only the built-in names are
    // offered.
    QCOMPARE(library.getNames(), builtIn);
    QCOMPARE(library.getPath(ShaderLibrary::StockShaderName), SettingsKeys::DEFAULT_SHADER_PATH);

    QVERIFY(writePreset(QStringLiteral("doomed.glsl")));
    scan(library);
    // Names are made from the path below the shaders folder: "crt/royale.glslp" becomes "Crt /
    // Royale (P)", "my-shader.glsl" becomes "My Shader", and the long path is cut after its fifth
    // folder.
    QCOMPARE(library.getNames(),
             builtIn + QStringList({"1 / 2 / 3 / 4 / 5...", "Crt / Royale (P)", "Doomed", "My Shader"}));
    const QString royale = presetPath(QStringLiteral("crt/royale.glslp"));
    QCOMPARE(library.getPath(QStringLiteral("Crt / Royale (P)")), royale);
    // Path and name must lead back to each other.
    QCOMPARE(library.getName(royale), QStringLiteral("Crt / Royale (P)"));
    QVERIFY(library.isOffered(royale));

    const QString doomed = presetPath(QStringLiteral("doomed.glsl"));
    QVERIFY(library.isOffered(doomed));
    QVERIFY(QFile::remove(doomed));
    scan(library);
    QVERIFY(!library.isOffered(doomed));
    // A path the library no longer knows gives an empty name, while the other presets keep theirs.
    QCOMPARE(library.getName(doomed), QString());
    QCOMPARE(library.getNames(), builtIn + QStringList({"1 / 2 / 3 / 4 / 5...", "Crt / Royale (P)", "My Shader"}));
}

QTEST_GUILESS_MAIN(TestShaderLibrary)
#include "tst_shaderlibrary.moc"
