// test-labels: unit
#include "platform/common/EmulatorShader.h"
#include "platform/common/EmulatorShaderPreset.h"
#include "services/Paths.h"
#include "support/ConnectionWarnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Writes small .glslp presets and shader files to disk, loads them through EmulatorShaderPreset
// and compares the resulting ShaderData, or the warning that goes with a failure. The temporary
// directory lives as long as the test object and keeps its files from one case to the next, so
// cases write the files they rely on and overwrite older ones of the same name. The shaders folder
// is emptied before each row instead, because path resolution searches it. Expected warnings are
// announced with ignoreMessage() before the call that logs them, and Qt Test fails a case whose
// announced message does not arrive.
class TstEmulatorShaderPreset : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Set by init() from Paths::getShadersPath(). The folder is deleted with its contents before
    // each row, so the tests need it to themselves.
    QString shaders;
    // One parser serves the whole class, so a value kept from an earlier load would show up as a
    // failure in a later case.
    EmulatorShaderPreset parser;

    // QVERIFY and QCOMPARE return from the function they stand in, which is why this helper
    // returns void. A failure here is recorded, but the calling test carries on with its next
    // line.
    static void write(const QString& path, const QByteArray& content)
    {
        // Callers pass nested names such as 1/2/3/near.glsl, and QFile::open() does not create
        // folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Names such as one.glslp are rewritten for each data row. Without truncation, the tail of
        // a longer earlier preset would be parsed too.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The data may still sit in the buffer here. The QFile destructor closes the file at the
        // end of this function, so the parser sees the full content afterwards.
        QCOMPARE(file.write(content), content.size());
    }

    // Returns the full path, which is what loadShaderPreset() takes. Relative names inside the
    // preset are looked up beside it, so shaders written to the same directory are found.
    QString preset(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        write(path, content);
        return path;
    }

    // A one-pass preset around the given per-pass lines, with the pass source beside it.
    EmulatorShader::Pass onePass(const QByteArray& lines)
    {
        write(dir.filePath("pass.glsl"), "void main() {}\n");
        // The extra lines follow the pass definition and use the suffix 0, as in scale0, to
        // address this single pass.
        const QString path = preset("one.glslp", "shaders = 1\nshader0 = pass.glsl\n" + lines);
        EmulatorShader::ShaderData data;
        // A failed load gives a default Pass with an empty path. Callers that expect default
        // values check the path first, otherwise a failed load could look like a correct result.
        if (!parser.loadShaderPreset(path, data) || data.passes.size() != 1)
            return {};
        return data.passes.first();
    }

private slots:
    // Qt Test runs this before each test function and again before each data row.
    void init()
    {
        failOnConnectionWarnings();
        shaders = Paths::getShadersPath();
        // A leftover file could win a later lookup: S/pass/x.glsl from the second row of
        // resolutionOrder would be found before the S/x.glsl that the third row expects.
        QDir(shaders).removeRecursively();
        QDir().mkpath(shaders);
        QVERIFY(dir.isValid());
    }

    // A # outside quotes starts a comment, and the blanks before it go as well. The exception is
    // #reference in the first column, which is a directive and has to survive for the loader to
    // follow it.
    void stripComment_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comment after quoted value") << "scale0 = \"1.0\" # wide"
                                                    << "scale0 = \"1.0\"";
        QTest::newRow("hash inside quotes") << "alias0 = \"a#b\""
                                            << "alias0 = \"a#b\"";
        QTest::newRow("whole-line comment") << "# a comment"
                                            << "";
        QTest::newRow("reference kept") << "#reference = \"x.glslp\""
                                        << "#reference = \"x.glslp\"";
        // One leading blank is enough to turn the directive into an ordinary comment. The indented
        // row of referenceLines shows the same rule during a load.
        QTest::newRow("indented reference dropped") << "  #reference = \"x.glslp\""
                                                    << "";
        // Trimming goes with cutting off a comment. A line without one comes back unchanged, here
        // with its two trailing blanks.
        QTest::newRow("no comment, not trimmed") << "shaders = 1  "
                                                 << "shaders = 1  ";
    }

    void stripComment()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(EmulatorShaderPreset::stripComment(line), expected);
    }

    void valuesWithCommentsAndQuotes_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QString>("alias");
        // A pass without a scale line also gets 1.0, as the alias row below expects, so this row
        // cannot tell a parsed value from the default. The 2.5 row can.
        QTest::newRow("quoted 1.0 with a comment") << QByteArray("scale0 = \"1.0\" # comment\n") << 1.0f << "";
        // The number after the # would give 3.0 if the comment were read as part of the value.
        QTest::newRow("quoted 2.5 with a comment") << QByteArray("scale0 = \"2.5\" # 3.0\n") << 2.5f << "";
        QTest::newRow("hash inside quotes stays") << QByteArray("alias0 = \"A#B\"\n") << 1.0f << "A#B";
        QTest::newRow("comment line reaches nothing") << QByteArray("# scale0 = 4.0\nscale0 = 3.0\n") << 3.0f << "";
    }

    // A scale key without an axis letter sets both axes, so scaleX and scaleY are compared with
    // the same number.
    void valuesWithCommentsAndQuotes()
    {
        QFETCH(QByteArray, lines);
        QFETCH(float, scale);
        QFETCH(QString, alias);
        const EmulatorShader::Pass pass = onePass(lines);
        QVERIFY(!pass.path.isEmpty());
        QCOMPARE(pass.scaleX, scale);
        QCOMPARE(pass.scaleY, scale);
        QCOMPARE(pass.alias, alias);
    }

    // The directive needs the # in the first column and an equals sign. Quotes and blanks around
    // the sign are optional.
    void referenceLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("followed");
        QTest::newRow("quoted") << QByteArray("#reference = \"target.glslp\"") << true;
        QTest::newRow("unquoted, no blanks") << QByteArray("#reference=target.glslp") << true;
        QTest::newRow("indented") << QByteArray("  #reference = \"target.glslp\"") << false;
        QTest::newRow("without equals sign") << QByteArray("#reference \"target.glslp\"") << false;
    }

    // The target has two passes and the referrer one of its own, so the pass count tells which
    // definition was used. The load succeeds either way, since an ignored reference leaves a
    // complete one-pass preset.
    void referenceLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, followed);
        write(dir.filePath("a.glsl"), "void main() {}\n");
        write(dir.filePath("b.glsl"), "void main() {}\n");
        preset("target.glslp", "shaders = 2\nshader0 = a.glsl\nshader1 = b.glsl\n");
        const QString path = preset("referrer.glslp", line + "\nshaders = 1\nshader0 = a.glsl\n");
        EmulatorShader::ShaderData data;
        QVERIFY(parser.loadShaderPreset(path, data));
        QCOMPARE(data.passes.size(), followed ? 2 : 1);
        // Following the reference does not change presetPath to target.glslp; it still names the
        // file that was asked for.
        QCOMPARE(data.presetPath, path);
    }

    // The limit counts references, not files. With 16 of them, chain0 to chain15 each point
    // onwards and chain16 holds the pass.
    void referenceChainDepth_data()
    {
        QTest::addColumn<int>("references");
        QTest::addColumn<bool>("loads");
        QTest::newRow("16 references, 17 files") << 16 << true;
        QTest::newRow("17 references") << 17 << false;
    }

    void referenceChainDepth()
    {
        QFETCH(int, references);
        QFETCH(bool, loads);
        write(dir.filePath("a.glsl"), "void main() {}\n");
        // File i refers to file i + 1. The 17-reference row therefore overwrites chain16.glslp,
        // which held the pass in the row before, with one more reference.
        for (int i = 0; i < references; ++i)
            preset(QStringLiteral("chain%1.glslp").arg(i),
                   QStringLiteral("#reference = \"chain%1.glslp\"\n").arg(i + 1).toUtf8());
        preset(QStringLiteral("chain%1.glslp").arg(references), "shaders = 1\nshader0 = a.glsl\n");
        // The warning is announced just for the failing row, because an announced message that is
        // not logged fails the test. It names chain16.glslp, the file whose reference would be the
        // seventeenth.
        if (!loads)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Maximum reference depth exceeded ( 16 ) for "
                                                                         "preset: \"%1\"")
                                                              .arg(dir.filePath("chain16.glslp"))));
        EmulatorShader::ShaderData data;
        QCOMPARE(parser.loadShaderPreset(dir.filePath("chain0.glslp"), data), loads);
        if (loads) {
            QCOMPARE(data.passes.size(), 1);
            // In a longer chain presetPath is the last file that contains a reference, not the
            // first one opened: chain15 points to chain16, which supplies the passes. With a
            // single reference this is the opened file itself, as in referenceLines.
            QCOMPARE(data.presetPath, dir.filePath("chain15.glslp"));
        }
    }

    // A preset that refers to itself ends through the same limit of 16 and with the same warning
    // as a chain that is too long.
    void selfReferenceFailsAtTheDepthLimit()
    {
        const QString path = preset("self.glslp", "#reference = \"self.glslp\"\n");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Maximum reference depth exceeded ( 16 ) for preset: \"%1\"")
                                            .arg(QFileInfo(path).absoluteFilePath())));
        EmulatorShader::ShaderData data;
        QVERIFY(!parser.loadShaderPreset(path, data));
    }

    // The referenced file decides the passes, and the referrer can supply parameter values. Here
    // shaders = 3 in user.glslp has no effect on the single pass, gamma takes 2.4 from the
    // referrer, and glow keeps 0.5 from base.glslp.
    void referencedPresetTakesParameterValuesFromTheReferrer()
    {
        write(dir.filePath("a.glsl"), "void main() {}\n");
        preset("base.glslp", "shaders = 1\nshader0 = a.glsl\nparameters = \"gamma;glow\"\nglow = 0.5\n");
        const QString path = preset("user.glslp", "#reference = \"base.glslp\"\nshaders = 3\ngamma = \"2.4\"\n");
        EmulatorShader::ShaderData data;
        QVERIFY(parser.loadShaderPreset(path, data));
        QCOMPARE(data.passes.size(), 1);
        QCOMPARE(data.parameters.value("gamma").value, 2.4f);
        // The override also becomes the initial value, so the parameter starts from 2.4 and not
        // from a value of the shader.
        QCOMPARE(data.parameters.value("gamma").initial, 2.4f);
        QCOMPARE(data.parameters.value("glow").value, 0.5f);
    }

    // One unusable pass does not fail the load. Keys are still matched by the number in the file:
    // alias2 belongs to shader2, although c.glsl ends up at index 1 of the list.
    void missingPassIsLeftOutAndLaterPassesMoveUp()
    {
        write(dir.filePath("a.glsl"), "void main() {}\n");
        write(dir.filePath("c.glsl"), "void main() {}\n");
        const QString path =
            preset("gap.glslp", "shaders = 3\nfeedback_pass = 2\nshader0 = a.glsl\nshader2 = c.glsl\nalias2 = LAST\n");
        // Pass numbers in the warnings count from zero, so pass 1 is the missing shader1.
        QTest::ignoreMessage(QtWarningMsg, "Could not find shader path for pass 1");
        QTest::ignoreMessage(QtWarningMsg, "Failed to parse shader pass 1");
        EmulatorShader::ShaderData data;
        QVERIFY(parser.loadShaderPreset(path, data));
        QCOMPARE(data.passes.size(), 2);
        QCOMPARE(data.passes.at(1).path, dir.filePath("c.glsl"));
        QCOMPARE(data.passes.at(1).alias, QStringLiteral("LAST"));
        // The number is stored as the preset gives it and does not move with the passes.
        QCOMPARE(data.feedbackPass, 2);
    }

    // A missing shaders key counts like zero, even when a shader0 line is present. The three rows
    // end with the same warning and a failed load, before a.glsl matters.
    void passCountBelowOneFails_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("absent") << QByteArray("shader0 = a.glsl\n");
        QTest::newRow("zero") << QByteArray("shaders = 0\n");
        QTest::newRow("negative") << QByteArray("shaders = -2\n");
    }

    void passCountBelowOneFails()
    {
        QFETCH(QByteArray, content);
        const QString path = preset("none.glslp", content);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("No shaders defined in preset file: \"%1\"").arg(path)));
        EmulatorShader::ShaderData data;
        QVERIFY(!parser.loadShaderPreset(path, data));
    }

    // The absolute size is a whole number. 320.5 does not convert, so absoluteX and absoluteY stay
    // 0, while the scale fields keep the fraction. Scale type 2 stands for absolute.
    void absoluteScaleWithAFraction()
    {
        const EmulatorShader::Pass pass = onePass("scale_type0 = absolute\nscale0 = 320.5\n");
        QCOMPARE(pass.scaleTypeX, 2);
        QCOMPARE(pass.scaleTypeY, 2);
        QCOMPARE(pass.absoluteX, 0);
        QCOMPARE(pass.absoluteY, 0);
        QCOMPARE(pass.scaleX, 320.5f);
        QCOMPARE(pass.scaleY, 320.5f);
    }

    // The axis letter in scale_type_x0 and scale_x0 sets one axis at a time. A whole number lands
    // in the absolute field and in the scale field as well.
    void absoluteSizesOnSeparateAxes()
    {
        const EmulatorShader::Pass pass = onePass("scale_type_x0 = absolute\nscale_x0 = 320\nscale_type_y0 = "
                                                  "absolute\nscale_y0 = 240\n");
        QCOMPARE(pass.absoluteX, 320);
        QCOMPARE(pass.absoluteY, 240);
        QCOMPARE(pass.scaleX, 320.0f);
    }

    // The numbers are the stored codes. Viewport is scale type 1 and repeat is wrap mode 2; filter
    // is 1 for true, 2 for false and 0 when the preset gives no usable value.
    void words_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("scaleType");
        QTest::addColumn<int>("wrapMode");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("mipmap");
        // Case and a blank inside the quotes do not matter: "VIEWPORT " is read like viewport.
        QTest::newRow("capitals with trailing blank")
            << QByteArray("scale_type0 = \"VIEWPORT \"\nwrap_mode0 = \"REPEAT \"\nfilter_linear0 = \"TRUE \"\n") << 1
            << 2 << 1 << false;
        // Digits are accepted in place of words and taken as the code itself for scale type and
        // wrap mode. For the filter, 0 means false and is stored as 2, which keeps it apart from
        // an unset filter.
        QTest::newRow("digits") << QByteArray("scale_type0 = 2\nwrap_mode0 = 3\nfilter_linear0 = 0\n") << 2 << 3 << 2
                                << false;
        QTest::newRow("unknown words give defaults")
            << QByteArray("scale_type0 = huge\nwrap_mode0 = tile\nfilter_linear0 = maybe\n") << 0 << 0 << 0 << false;
        // mipmap_input follows another rule than filter_linear, where an unknown word leaves the
        // default 0. Here the word no switches the flag on.
        QTest::newRow("the word no is true") << QByteArray("mipmap_input0 = no\n") << 0 << 0 << 0 << true;
        QTest::newRow("FALSE is false") << QByteArray("mipmap_input0 = FALSE\n") << 0 << 0 << 0 << false;
    }

    void words()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, scaleType);
        QFETCH(int, wrapMode);
        QFETCH(int, filter);
        QFETCH(bool, mipmap);
        const EmulatorShader::Pass pass = onePass(lines);
        // Several rows expect zeros, which an empty Pass might match too, so the load has to be
        // confirmed first.
        QVERIFY(!pass.path.isEmpty());
        QCOMPARE(pass.scaleTypeX, scaleType);
        QCOMPARE(pass.wrapMode, wrapMode);
        QCOMPARE(pass.filter, filter);
        QCOMPARE(pass.mipmapInput, mipmap);
    }

    void framebufferFlags()
    {
        const EmulatorShader::Pass pass = onePass("float_framebuffer0 = true\nsrgb_framebuffer0 = false\n");
        QCOMPARE(pass.floatFramebuffer, 1u);
        QCOMPARE(pass.srgbFramebuffer, 0u);
    }

    // a.glsl declares no parameters, so values can come from the preset alone. ghost has none and
    // falls back to 0.0 in a range of 0 to 1 with step 0.1, described by its own name.
    void parameterWithoutValueAnywhere()
    {
        write(dir.filePath("a.glsl"), "void main() {}\n");
        const QString path = preset("param.glslp", "shaders = 1\nshader0 = a.glsl\nparameters = \"ghost;bright\"\n"
                                                   "bright = 0.7\nbright_max = 2.0\n");
        QTest::ignoreMessage(QtWarningMsg, "Parameter \"ghost\" not found in shader or preset, using 0.0");
        EmulatorShader::ShaderData data;
        QVERIFY(parser.loadShaderPreset(path, data));
        const EmulatorShader::Parameter ghost = data.parameters.value("ghost");
        QCOMPARE(ghost.value, 0.0f);
        QCOMPARE(ghost.initial, 0.0f);
        QCOMPARE(ghost.minimum, 0.0f);
        QCOMPARE(ghost.maximum, 1.0f);
        QCOMPARE(ghost.step, 0.1f);
        QCOMPARE(ghost.description, QStringLiteral("ghost"));
        const EmulatorShader::Parameter bright = data.parameters.value("bright");
        QCOMPARE(bright.value, 0.7f);
        QCOMPARE(bright.initial, 0.7f);
        // The fallback maximum is 1.0, so 2.0 shows that bright_max was read.
        QCOMPARE(bright.maximum, 2.0f);
    }

    // The list is split at the semicolon without trimming, so the second name is " GRAIN" with its
    // blank, as the warning shows. No path is found for it and the texture is dropped, while the
    // load goes on.
    void texturesListWithABlankLeavesTheSecondNameOut()
    {
        write(dir.filePath("a.glsl"), "void main() {}\n");
        // The parser records the path without decoding the image, so plain text is enough.
        write(dir.filePath("mask.png"), "not really an image");
        const QString path = preset("tex.glslp", "shaders = 1\nshader0 = a.glsl\ntextures = \"MASK; GRAIN\"\n"
                                                 "MASK = mask.png\nMASK_linear = true\nMASK_wrap_mode = repeat\n");
        QTest::ignoreMessage(QtWarningMsg, "Empty texture path for \" GRAIN\"");
        EmulatorShader::ShaderData data;
        QVERIFY(parser.loadShaderPreset(path, data));
        QCOMPARE(data.textures.size(), 1);
        QCOMPARE(data.textures.first().name, QStringLiteral("MASK"));
        QCOMPARE(data.textures.first().path, dir.filePath("mask.png"));
        QCOMPARE(data.textures.first().filter, 1);
        QCOMPARE(data.textures.first().wrapMode, 2);
    }

    void environmentVariablesInPaths()
    {
        // This directory is neither beside the preset nor in the shaders folder, so the path has
        // to come from the variable.
        QTemporaryDir elsewhere;
        write(elsewhere.filePath("sub/env.glsl"), "void main() {}\n");
        qputenv("VISTREL_TEST_SHADER_DIR", elsewhere.path().toUtf8());
        QCOMPARE(EmulatorShaderPreset::substituteVariables("$VISTREL_TEST_SHADER_DIR/sub/env.glsl"),
                 elsewhere.filePath("sub/env.glsl"));
        // An unset variable is not replaced by an empty string. Its name stays in the path as
        // written.
        qunsetenv("VISTREL_TEST_SHADER_DIR");
        QCOMPARE(EmulatorShaderPreset::substituteVariables("$VISTREL_TEST_SHADER_DIR/sub/env.glsl"),
                 QStringLiteral("$VISTREL_TEST_SHADER_DIR/sub/env.glsl"));

        // With the variable unset, the file is still found by its name in the shaders folder tree.
        write(shaders + "/deep/env.glsl", "void main() {}\n");
        QCOMPARE(
            EmulatorShaderPreset::resolveShaderPath("$VISTREL_TEST_SHADER_DIR/sub/env.glsl", dir.filePath("p.glslp")),
            shaders + "/deep/env.glsl");
    }

    // In the names, @ stands for the preset's directory and S for the shaders folder. The first
    // three rows also place a file that the next step would find, so a swapped order of two steps
    // gives the wrong result.
    void resolutionOrder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        QTest::newRow("beside the preset first") << QStringList{"@/pass/x.glsl", "S/pass/x.glsl"} << "@/pass/x.glsl";
        QTest::newRow("then the shaders folder") << QStringList{"S/pass/x.glsl", "S/x.glsl"} << "S/pass/x.glsl";
        QTest::newRow("then the file name there") << QStringList{"S/x.glsl", "S/a/x.glsl"} << "S/x.glsl";
        QTest::newRow("then the recursive search") << QStringList{"S/a/b/x.glsl"} << "S/a/b/x.glsl";
    }

    void resolutionOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        // A fresh directory per row keeps @/pass/x.glsl of the first row from winning the later
        // ones, which the shared dir would not do.
        QTemporaryDir presetDir;
        // The name is taken by value because replace() changes it in place. Its first character is
        // swapped for the folder, so S/x.glsl becomes the shaders path followed by /x.glsl.
        const auto place = [&](QString name) {
            return name.replace(0, 1, name.startsWith('@') ? presetDir.path() : shaders);
        };
        for (const QString& file : files)
            write(place(file), "void main() {}\n");
        QCOMPARE(EmulatorShaderPreset::resolveShaderPath("pass/x.glsl", presetDir.filePath("p.glslp")),
                 place(expected));
    }

    // Which of the two folders is listed first is left open. The test asks that resolution picks
    // the same file as the head of the search result.
    void recursiveSearchTakesTheFirstListedFile()
    {
        write(shaders + "/one/y.glsl", "");
        write(shaders + "/two/y.glsl", "");
        const QStringList found = EmulatorShaderPreset::findFilesRecursively(shaders, "y.glsl");
        QCOMPARE(found.size(), 2);
        QCOMPARE(EmulatorShaderPreset::resolveShaderPath("y.glsl", dir.filePath("p.glslp")), found.first());
    }

    // One link leads from a/loop back to the root, the other gives folder a a second name. The
    // search has to end and report the file once, not again as back/z.glsl or a/loop/a/z.glsl.
    void folderLinkLoopEnds()
    {
        write(shaders + "/a/z.glsl", "");
        QVERIFY(QFile::link(shaders, shaders + "/a/loop"));
        QVERIFY(QFile::link(shaders + "/a", shaders + "/back"));
        const QStringList found = EmulatorShaderPreset::findFilesRecursively(shaders, "z.glsl");
        QCOMPARE(found, QStringList{shaders + "/a/z.glsl"});
    }

    // The shaders folder itself is level 0. A file inside folder 8 is still found, one inside
    // folder 9 is not.
    void searchStopsEightLevelsDown()
    {
        write(shaders + "/1/2/3/4/5/6/7/8/near.glsl", "");
        write(shaders + "/1/2/3/4/5/6/7/8/9/far.glsl", "");
        QCOMPARE(EmulatorShaderPreset::findFilesRecursively(shaders, "near.glsl").size(), 1);
        QVERIFY(EmulatorShaderPreset::findFilesRecursively(shaders, "far.glsl").isEmpty());
    }

    // Failure is an empty string plus a warning, and an empty input has a message of its own.
    void unresolvedPathIsLogged()
    {
        QTest::ignoreMessage(QtWarningMsg, "Failed to resolve shader path: \"nowhere/q.glsl\"");
        QVERIFY(EmulatorShaderPreset::resolveShaderPath("nowhere/q.glsl", dir.filePath("p.glslp")).isEmpty());
        QTest::ignoreMessage(QtWarningMsg, "Empty shader path provided");
        QVERIFY(EmulatorShaderPreset::resolveShaderPath(QString(), dir.filePath("p.glslp")).isEmpty());
    }

    void oversizedAndSpecialFilesAreRefused()
    {
        EmulatorShader::ShaderData data;
        QByteArray big("shaders = 1\nshader0 = a.glsl\n");
        // The padding is one long comment line, so the content is a well-formed preset and its
        // size of just over 2 MiB is the reason for the refusal. The warning is the same as for a
        // missing file.
        big += QByteArray(2 * 1024 * 1024, '#');
        const QString bigPath = preset("big.glslp", big);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Shader preset file does not exist or is not "
                                                                     "readable: \"%1\"")
                                                          .arg(bigPath)));
        QVERIFY(!parser.loadShaderPreset(bigPath, data));

        const QString fifo = dir.filePath("fifo.glslp");
        // Opening a pipe for reading blocks until a writer appears. The loader therefore has to
        // look at the file type before opening, or this test would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Shader preset file does not exist or is not "
                                                                     "readable: \"%1\"")
                                                          .arg(fifo)));
        QVERIFY(!parser.loadShaderPreset(fifo, data));

        // A pass source that is a device or a pipe is left out like a missing file.
        const QString path = preset("dev.glslp", "shaders = 2\nshader0 = /dev/zero\nshader1 = fifo.glslp\n");
        // Reading /dev/zero has no end, so a pass source must be a regular file too.
        QTest::ignoreMessage(QtWarningMsg, "Cannot resolve shader path: \"/dev/zero\"");
        QTest::ignoreMessage(QtWarningMsg, "Cannot resolve shader path: \"fifo.glslp\"");
        // Unlike a preset with one gap, this one has no pass left once both are dropped, so the
        // load fails.
        QVERIFY(!parser.loadShaderPreset(path, data));

        // A reference to a pipe fails like one that does not resolve.
        const QString referrer = preset("ref-fifo.glslp", "#reference = \"fifo.glslp\"\n");
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Cannot resolve reference path: \"fifo.glslp\" "
                                                                     "from \"%1\"")
                                                          .arg(referrer)));
        QVERIFY(!parser.loadShaderPreset(referrer, data));
    }

    void emptyAndMissingPresets()
    {
        EmulatorShader::ShaderData data;
        QTest::ignoreMessage(QtWarningMsg, "Empty preset path provided");
        QVERIFY(!parser.loadShaderPreset(QString(), data));
        const QString missing = dir.filePath("missing.glslp");
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Shader preset file does not exist or is not "
                                                                     "readable: \"%1\"")
                                                          .arg(missing)));
        QVERIFY(!parser.loadShaderPreset(missing, data));
    }

    void ensureShadersFolderCreatesIt()
    {
        // init() has already created the folder, so it must go first for the call to prove
        // anything.
        QDir(shaders).removeRecursively();
        EmulatorShaderPreset::ensureShadersFolder();
        QVERIFY(QFileInfo(shaders).isDir());
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstEmulatorShaderPreset)
#include "tst_emulatorshaderpreset.moc"
