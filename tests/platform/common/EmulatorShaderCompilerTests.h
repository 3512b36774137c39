#pragma once

#include "platform/common/EmulatorShader.h"
#include "platform/common/EmulatorShaderCompiler.h"

#include "GlTestContext.h"
#include "support/ConnectionWarnings.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

// Shared by one test program per OpenGL version (the program sets MESA_GL_VERSION_OVERRIDE).
class TstEmulatorShaderCompiler : public QObject
{
    Q_OBJECT

    GlTestContext gl;
    // Lives as long as the test object, so fixtures of earlier tests stay on disk; a test that
    // writes the same name again replaces the content.
    QTemporaryDir dir;
    // Declared after gl and therefore destroyed before it.
    EmulatorShaderCompiler compiler;

    // Written in the old style: the generated header maps it onto 1.30 and later.
    static constexpr const char* CombinedSource = "#pragma parameter BRIGHT \"Brightness\" 1.0 0.5 2.0\n"
                                                  "#if defined(VERTEX)\n"
                                                  "attribute vec4 Color;\n"
                                                  "attribute vec4 TexCoord;\n"
                                                  "attribute vec4 VertexCoord;\n"
                                                  "varying vec2 uv;\n"
                                                  "varying vec4 tint;\n"
                                                  "uniform mat4 MVPMatrix;\n"
                                                  "void main()\n"
                                                  "{\n"
                                                  "    gl_Position = MVPMatrix * VertexCoord;\n"
                                                  "    uv = TexCoord.xy;\n"
                                                  "    tint = Color;\n"
                                                  "}\n"
                                                  "#elif defined(FRAGMENT)\n"
                                                  "uniform sampler2D Texture;\n"
                                                  "uniform vec2 OutputSize;\n"
                                                  "varying vec2 uv;\n"
                                                  "varying vec4 tint;\n"
                                                  "void main()\n"
                                                  "{\n"
                                                  "    gl_FragColor = texture2D(Texture, uv / OutputSize) * tint;\n"
                                                  "}\n"
                                                  "#endif\n";

    // Has no VERTEX or FRAGMENT branches, so the compiler has to supply the vertex stage. Each
    // sampler and FrameCount goes into the output colour on purpose: a linker may drop a uniform
    // that has no effect, and its location would then be -1.
    static constexpr const char* FragmentSource = "varying vec2 vTexCoord;\n"
                                                  "uniform sampler2D Source;\n"
                                                  "uniform sampler2D PassPrev1Texture;\n"
                                                  "uniform sampler2D MASK;\n"
                                                  "uniform int FrameCount;\n"
                                                  "void main()\n"
                                                  "{\n"
                                                  "    vec4 previous = texture2D(PassPrev1Texture, vTexCoord);\n"
                                                  "    vec4 mask = texture2D(MASK, vTexCoord);\n"
                                                  "    gl_FragColor = texture2D(Source, vTexCoord) * previous * mask"
                                                  " * float(FrameCount);\n"
                                                  "}\n";

    // Returns the full path of the fixture. The file is closed when the function returns, so the
    // content is complete before a caller has it read. A short write ends the program through
    // qFatal(), because QVERIFY returns without a value and cannot be used in a function that
    // returns a string.
    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            qFatal("cannot write a fixture");
        return path;
    }

    // Sets only what the compiler needs as input; the program and the locations stay at their
    // defaults until it fills them in.
    static EmulatorShader::Pass passAt(const QString& path, const QString& alias = QString())
    {
        EmulatorShader::Pass pass;
        pass.path = path;
        pass.alias = alias;
        return pass;
    }

    // The GLSL version the compiler is expected to choose: a context numbered 45 gives 400, 30
    // gives 130 and 21 gives 120. The text tests build their expected headers from it.
    int contextGlsl() const
    {
        const int version = gl.versionNumber();
        return version >= 40 ? 400 : version == 30 ? 130 : 120;
    }

    // Passes that failed to build hold program 0 and are skipped. The ids are not cleared in data,
    // so this belongs at the end of a test, after the last use of a program.
    void deletePrograms(EmulatorShader::ShaderData& data)
    {
        for (const EmulatorShader::Pass& pass : data.passes)
            if (pass.program != 0)
                gl.context->functions()->glDeleteProgram(pass.program);
    }

private slots:
    // Qt Test calls init() before each test function but after initTestCase(), which is why
    // initTestCase() repeats the call for itself.
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        VISTREL_REQUIRE_GL(gl);
        // Comes after the context requirement, since the compiler's version has to match that
        // context.
        compiler.initialize();
    }

    void versionFollowsTheContext()
    {
        QCOMPARE(compiler.getGLSLVersion(), QString::number(contextGlsl()));
        // With no version requested the display decides, and the 400 branch of the expectations
        // relies on it giving at least 4.0.
        if (GlTestContext::requestedVersion() == 0)
            QVERIFY2(gl.versionNumber() >= 40, "the Xvfb display should give a 4.x compatibility context");
    }

    // Compares the whole text, so a change in the order or the spacing of the generated header
    // fails here and has to be made in the expected strings too.
    void combinedSourceHeaderIsExact()
    {
        const QString source = QStringLiteral("#pragma parameter X \"x\" 0.0 0.0 1.0\n#ifdef VERTEX\nV\n#else\nF\n"
                                              "#endif\n");
        EmulatorShader::ShaderData data;
        // second.glsl is never written: only its alias matters, because the header lists the
        // aliases of the whole chain, including the pass being loaded.
        data.passes = {passAt(write("aliases.glsl", source.toUtf8()), "FIRST"), passAt("second.glsl", "SECOND")};
        QString vertex;
        QString fragment;
        QVERIFY(compiler.loadShaderSource(data.passes.first(), 0, vertex, fragment, data));

        const int version = contextGlsl();
        // GLSL allows only white space and comments before #version, so it must lead. PASS is 0
        // here because the pass is loaded with index 0.
        const QString common = QStringLiteral("#version %1\n").arg(version) +
                               "\n// Pass alias availability defines\n#define FIRST_ALIAS\n#define SECOND_ALIAS\n"
                               "#define _HAS_ORIGINALASPECT_UNIFORMS\n"
                               "\n// RetroArch compatibility uniform aliases\n"
                               "#define rubyInputSize InputSize\n#define rubyOutputSize OutputSize\n"
                               "#define rubyTextureSize TextureSize\n#define rubyFrameCount FrameCount\n"
                               "#define rubyFrameDirection FrameDirection\n"
                               "\n// RetroArch texture lookup compatibility\n"
                               "#ifndef PASS\n#define PASS 0\n#endif\n"
                               "#ifndef PASSPREV\n#define PASSPREV(p) (PASS > (p)) ? PASS - (p) : 0\n#endif\n";
        const QString body = "#ifdef VERTEX\nV\n#else\nF\n#endif\n\n";
        QString expectedVertex = common;
        QString expectedFragment = common;
        // Below 1.30 attribute, varying, texture2D and gl_FragColor are the language's own names
        // and need no mapping.
        if (version >= 130) {
            expectedVertex += "#ifndef attribute\n#define attribute in\n#endif\n"
                              "#ifndef varying\n#define varying out\n#endif\n"
                              "#ifndef texture2D\n#define texture2D texture\n#endif\n";
            // A varying is an output of the vertex stage but an input here, hence the two
            // different macros. gl_FragColor is redirected to fragColor, which the last line
            // declares, and the various names for the input texture all end at uTexture.
            expectedFragment += "#ifndef varying\n#define varying in\n#endif\n"
                                "#ifndef texture2D\n#define texture2D texture\n#endif\n"
                                "#ifndef gl_FragColor\n#define gl_FragColor fragColor\n#endif\n"
                                "#ifndef Texture\n#define Texture uTexture\n#endif\n"
                                "#ifndef TexCoord\n#define TexCoord vTexCoord\n#endif\n"
                                "#ifndef Source\n#define Source uTexture\n#endif\n"
                                "#ifndef BackBuffer\n#define BackBuffer uTexture\n#endif\n"
                                "#ifndef Source0\n#define Source0 uTexture\n#endif\n"
                                "out vec4 fragColor;\n";
        }
        // Added for each version; the outer GL_ES condition leaves it without effect on desktop
        // OpenGL.
        expectedFragment += "#ifdef GL_ES\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n"
                            "precision mediump float;\n#endif\n#endif\n";
        // Both stages get the same body; the define just before it selects the branch, so the
        // vertex text compiles V and the fragment text F.
        QCOMPARE(vertex, expectedVertex + "#define VERTEX 1\n" + body);
        QCOMPARE(fragment, expectedFragment + "#define FRAGMENT 1\n" + body);
    }

    // The second column is the version expected where the clamp range is 150 to 400: 450 is
    // lowered to 400, 120 is raised to 150, and 330 lies inside and stays. The profile word is
    // dropped in each case.
    void ownVersionLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("onFourFive");
        QTest::newRow("450 core") << "#version 450 core" << 400;
        QTest::newRow("120") << "#version 120" << 150;
        QTest::newRow("330 compatibility") << "#version 330 compatibility" << 330;
    }

    void ownVersionLines()
    {
        QFETCH(QString, line);
        QFETCH(int, onFourFive);
        const QString prepared =
            compiler.prepareShaderSource(line + "\nvoid main() {}\n", QStringLiteral("FRAGMENT"), {});
        // Below 150 the clamp range is empty; such contexts keep their own version.
        const int expected = contextGlsl() >= 150 ? onFourFive : contextGlsl();
        QVERIFY2(prepared.startsWith(QStringLiteral("#version %1\n").arg(expected)), qPrintable(prepared));
        // The source's own line must be replaced, not joined by a second one, as GLSL accepts a
        // single #version.
        QCOMPARE(prepared.count("#version"), 1);
        QVERIFY2(prepared.endsWith("#endif\n\nvoid main() {}\n"), qPrintable(prepared));
        // A source that brings its own version gets no generated output variable, but it still
        // gets the precision block.
        QVERIFY(!prepared.contains("out vec4 fragColor;"));
        QVERIFY(prepared.contains("precision mediump float;"));
    }

    // A const declaration inside main() makes a new local that hides the output of the same name,
    // so the output would never be written. The fix-up removes "const vec2" only where the name is
    // a declared output; scale is not one and keeps its const.
    void vertexFixUpTurnsConstantOutputsIntoAssignments()
    {
        const QString source = "#version 330\nout vec2 vTexCoord;\nin vec2 TexCoord;\nvoid main()\n{\n"
                               "    const vec2 vTexCoord = TexCoord.xy;\n    const float scale = 2.0;\n}\n";
        const QString prepared = compiler.prepareShaderSource(source, QStringLiteral("VERTEX"), {});
        QVERIFY2(prepared.endsWith("\nout vec2 vTexCoord;\nin vec2 TexCoord;\nvoid main()\n{\n"
                                   "    vTexCoord = TexCoord.xy;\n    const float scale = 2.0;\n}\n"),
                 qPrintable(prepared));

        // The same pattern without a #version line has to pass through unchanged.
        const QString withoutVersion =
            "out vec2 vTexCoord;\nvoid main()\n{\n    const vec2 vTexCoord = vec2(0.0);\n}\n";
        QVERIFY(compiler.prepareShaderSource(withoutVersion, QStringLiteral("VERTEX"), {}).endsWith(withoutVersion));
    }

    // Each line is read as belonging to pass 1. Without a usable step the result is a tenth of the
    // range: (3.0 - 1.0) / 10 = 0.2. An empty name marks a line that must yield no parameter.
    void pragmaParameters_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pass");
        QTest::addColumn<float>("step");
        QTest::addColumn<QString>("warning");
        QTest::newRow("range step") << "#pragma parameter gamma \"Gamma\" 2.2 1.0 3.0"
                                    << "gamma" << 1 << 0.2f << "";
        QTest::newRow("given step") << "#pragma parameter gamma \"Gamma\" 2.2 1.0 3.0 0.05"
                                    << "gamma" << 1 << 0.05f << "";
        QTest::newRow("step not a number") << "#pragma parameter gamma \"Gamma\" 2.2 1.0 3.0 x"
                                           << "gamma" << 1 << 0.2f << "";
        // The number in a PassN name counts from one and overrides the pass given by the caller,
        // so Pass3 becomes index 2.
        QTest::newRow("PassN prefix") << "#pragma parameter Pass3_gamma \"G\" 2.2 1.0 3.0"
                                      << "Pass3_gamma" << 2 << 0.2f << "";
        // A bare digit prefix follows the same rule: 1 becomes index 0.
        QTest::newRow("digit prefix") << "#pragma parameter 1_x \"X\" 2.2 1.0 3.0"
                                      << "1_x" << 0 << 0.2f << "";
        // Counting from one, Pass0 becomes -1.
        QTest::newRow("Pass0 prefix") << "#pragma parameter Pass0_x \"X\" 2.2 1.0 3.0"
                                      << "Pass0_x" << -1 << 0.2f << "";
        // "Pass" without digits is an ordinary name, and the caller's pass 1 stays.
        QTest::newRow("no digits") << "#pragma parameter PassThrough \"X\" 2.2 1.0 3.0"
                                   << "PassThrough" << 1 << 0.2f << "";
        QTest::newRow("no quotes") << "#pragma parameter gamma Gamma 2.2 1.0 3.0"
                                   << "" << 0 << 0.0f << "Invalid #pragma parameter format at line 2";
        QTest::newRow("two values") << "#pragma parameter gamma \"Gamma\" 2.2 1.0"
                                    << "" << 0 << 0.0f << "Invalid parameter value format at line 2";
        QTest::newRow("bad minimum") << "#pragma parameter gamma \"Gamma\" 2.2 low 3.0"
                                     << "" << 0 << 0.0f << "Invalid min value for parameter \"gamma\"";
        QTest::newRow("indented") << " #pragma parameter gamma \"Gamma\" 2.2 1.0 3.0"
                                  << "" << 0 << 0.0f << "";
    }

    void pragmaParameters()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(int, pass);
        QFETCH(float, step);
        QFETCH(QString, warning);
        const QString path = write("params.glsl", ("// first line\n" + line + "\nvoid main() {}\n").toUtf8());
        EmulatorShader::ShaderData data;
        // ignoreMessage() also fails the test when the announced message does not appear, so this
        // checks that the warning is given.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // A malformed line costs only its own parameter: the extraction as a whole still succeeds.
        QVERIFY(compiler.extractParametersFromShader(path, data, 1));
        if (name.isEmpty()) {
            QVERIFY(data.parameters.isEmpty());
            return;
        }
        QCOMPARE(data.parameters.keys(), QStringList{name});
        const EmulatorShader::Parameter parameter = data.parameters.value(name);
        QCOMPARE(parameter.pass, pass);
        QCOMPARE(parameter.value, 2.2f);
        QCOMPARE(parameter.initial, 2.2f);
        QCOMPARE(parameter.minimum, 1.0f);
        QCOMPARE(parameter.maximum, 3.0f);
        // QCOMPARE compares floats with a tolerance, so a computed 0.2 need not match the literal
        // bit for bit.
        QCOMPARE(parameter.step, step);
    }

    void indentedParameterLineIsDroppedFromTheSource()
    {
        const QString path =
            write("indented.glsl", "  #pragma parameter gamma \"Gamma\" 2.2 1.0 3.0\nvoid main() {}\n");
        EmulatorShader::ShaderData data;
        data.passes = {passAt(path)};
        QString vertex;
        QString fragment;
        QVERIFY(compiler.loadShaderSource(data.passes.first(), 0, vertex, fragment, data));
        QVERIFY(!fragment.contains("pragma"));
        QVERIFY(fragment.endsWith("void main() {}\n\n"));
        // The source has no stage branches, so no stage define is added.
        QVERIFY(!fragment.contains("#define FRAGMENT 1"));
    }

    // The value set beforehand survives both declarations, while the rest follows the last one
    // read. After p0 the maximum is 3.0 and the pass 0; after p2 they are 4.0 and 2, and the value
    // is still 2.8, not 2.2 or 1.5.
    void laterDeclarationKeepsTheValue()
    {
        EmulatorShader::ShaderData data;
        EmulatorShader::Parameter fromPreset;
        fromPreset.name = QStringLiteral("gamma");
        fromPreset.value = 2.8f;
        data.parameters.insert(fromPreset.name, fromPreset);
        QVERIFY(compiler.extractParametersFromShader(
            write("p0.glsl", "#pragma parameter gamma \"First\" 2.2 1.0 3.0\n"), data, 0));
        QVERIFY(compiler.extractParametersFromShader(
            write("p2.glsl", "#pragma parameter gamma \"Second\" 1.5 0.0 4.0\n"), data, 2));
        const EmulatorShader::Parameter gamma = data.parameters.value("gamma");
        QCOMPARE(gamma.pass, 2);
        QCOMPARE(gamma.description, QStringLiteral("Second"));
        QCOMPARE(gamma.maximum, 4.0f);
        QCOMPARE(gamma.value, 2.8f);
    }

    // Covers both shapes of source: one file holding both stages, and one with a fragment stage
    // only.
    void sourcesCompileAndLink_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("combined");
        QTest::newRow("combined") << QByteArray(CombinedSource) << true;
        QTest::newRow("fragment only") << QByteArray(FragmentSource) << false;
    }

    void sourcesCompileAndLink()
    {
        QFETCH(QByteArray, source);
        QFETCH(bool, combined);
        EmulatorShader::ShaderData data;
        QVERIFY(compiler.initShaders(write("single.glsl", source), data));
        // initShaders() also creates the vertex array and the buffer, which the test has to delete
        // itself.
        QVERIFY(data.vertexArray != 0 && data.vertexBuffer != 0);
        QCOMPARE(data.passes.size(), 1);
        const EmulatorShader::Pass& pass = data.passes.first();
        QVERIFY(pass.program != 0);
        // For a single pass both fields hold the same program, so deleting the pass's program is
        // enough.
        QCOMPARE(data.program, pass.program);
        QVERIFY(pass.textureLocation >= 0);
        // Position, texture coordinate and colour are expected at the fixed locations 0, 1 and 3.
        // Colour is checked for the combined source only, as that one declares and uses it.
        QCOMPARE(pass.positionLocation, 0);
        QCOMPARE(pass.texCoordLocation, 1);
        if (combined) {
            QCOMPARE(pass.colorLocation, 3);
            QVERIFY(pass.mvpLocation >= 0 && pass.outputSizeLocation >= 0);
            QCOMPARE(data.parameters.value("BRIGHT").maximum, 2.0f);
        } else {
            QVERIFY(pass.frameCountLocation >= 0);
        }
        QCOMPARE(data.positionLocation, 0);
        deletePrograms(data);
        gl.context->extraFunctions()->glDeleteVertexArrays(1, &data.vertexArray);
        gl.context->functions()->glDeleteBuffers(1, &data.vertexBuffer);
    }

    // A broken pass does not fail the chain as long as the first one builds. It is left with
    // program 0, which users of the data have to expect.
    void chainWhoseLastPassFailsStillSucceeds()
    {
        EmulatorShader::ShaderData data;
        data.passes = {passAt(write("c0.glsl", CombinedSource), "FIRST"), passAt(write("c1.glsl", FragmentSource)),
                       passAt(write("c2.glsl", "void main() { this is not glsl }\n"))};
        EmulatorShader::Texture mask;
        // A name is enough here: the test looks only for the sampler's location and loads no
        // image.
        mask.name = QStringLiteral("MASK");
        data.textures = {mask};
        // Matched by its beginning, because the rest of the message is the driver's own text.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error compiling shader:"));
        QTest::ignoreMessage(QtWarningMsg, "Failed to compile fragment shader for pass 2");
        QTest::ignoreMessage(QtWarningMsg, "Failed to compile shader program for pass 2");
        QVERIFY(compiler.compileShaderPrograms(data));
        QVERIFY(data.passes.at(0).program != 0);
        QVERIFY(data.passes.at(1).program != 0);
        QCOMPARE(data.passes.at(2).program, 0u);
        // Pass 0 has no earlier pass to read from. Pass 1 has one, pass 0, which its source
        // samples as PassPrev1Texture.
        QVERIFY(data.passes.at(0).passInputLocations.isEmpty());
        QCOMPARE(data.passes.at(1).passInputLocations.size(), 1);
        QVERIFY(data.passes.at(1).passInputLocations.at(0).at(0) >= 0);
        QCOMPARE(data.passes.at(1).lookupTextureLocations.size(), 1);
        QVERIFY(data.passes.at(1).lookupTextureLocations.at(0) >= 0);
        deletePrograms(data);
    }

    // The opposite case: without a program for pass 0 the result is false. The later passes are
    // compiled all the same, so programs have to be deleted after a failure too.
    void chainWhoseFirstPassFailsFails()
    {
        EmulatorShader::ShaderData data;
        data.passes = {passAt(write("empty.glsl", "")), passAt(write("ok.glsl", FragmentSource))};
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Empty shader file: \"%1\"").arg(dir.filePath("empty.glsl"))));
        QTest::ignoreMessage(QtWarningMsg, "Failed to compile shader program for pass 0");
        QVERIFY(!compiler.compileShaderPrograms(data));
        QVERIFY(data.passes.at(1).program != 0);
        deletePrograms(data);
    }

    // Opening a pipe for reading normally blocks until a writer appears, and this one has none.
    // The file type therefore has to be checked before opening, or the test would hang instead of
    // failing.
    void aSourceThatIsNoRegularFileIsNotRead()
    {
        const QString fifo = dir.filePath("source-pipe.glsl");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        EmulatorShader::ShaderData data;
        data.passes = {passAt(fifo)};
        // The path is refused twice, once when parameters are extracted and again when the source
        // is loaded: a failed extraction only warns and does not end the pass.
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("Failed to open shader file for parameter extraction: \"%1\"").arg(fifo)));
        QTest::ignoreMessage(QtWarningMsg, "Failed to extract parameters from shader pass 0");
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Failed to open shader file: \"%1\"").arg(fifo)));
        QTest::ignoreMessage(QtWarningMsg, "Failed to compile shader program for pass 0");
        QVERIFY(!compiler.compileShaderPrograms(data));
    }
};
