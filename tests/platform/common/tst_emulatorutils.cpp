// test-labels: gui
#include "platform/common/EmulatorUtils.h"

#include "GlTestContext.h"
#include "support/ConnectionWarnings.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>

// Checks the GL error reporting, version parsing, shader compiling, size arithmetic and bounded
// file reading of EmulatorUtils. One GL context is shared by the whole run and stays current
// between tests, so a test must not leave errors pending or the context released. Expected log
// lines are registered before the call that causes them, and QTest fails a test whose expected
// line does not appear. Where a driver cannot produce a case reliably, a scripted error source
// takes its place.
class TstEmulatorUtils : public QObject
{
    Q_OBJECT

    GlTestContext gl;

    static QString placeOf(const char* file, int line) { return QStringLiteral("in %1 line %2").arg(file).arg(line); }

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        // QTest runs initTestCase() before the first init(), so the creation of the context needs
        // its own call.
        failOnConnectionWarnings();
        VISTREL_REQUIRE_GL(gl);
    }

    void errorsPendingBeforeTheCallAreNotLoggedAndDoNotFailIt()
    {
        QOpenGLFunctions* f = gl.context->functions();
        // 0xFFFF is no valid capability, so this leaves GL_INVALID_ENUM pending before the checked
        // call begins.
        f->glEnable(0xFFFF);
        const bool ok = EmulatorUtils::withErrorCheck([f] { f->glBindTexture(GL_TEXTURE_2D, 0); },
                                                      QStringLiteral("bind texture"), __FILE__, __LINE__);
        QVERIFY(ok);
        // The older error was not blamed on the call, but it was read away, so it cannot show up
        // in a later check either.
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
    }

    void anErrorOfTheCallIsLoggedWithItsPlace()
    {
        QOpenGLFunctions* f = gl.context->functions();
        // Four lines further down is the checked call. The same number goes into the expected
        // message and into the call, so the two agree.
        const int line = __LINE__ + 4;
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("OpenGL error during \"enable\" %1 : \"%2\"")
                                                          .arg(placeOf(__FILE__, line),
                                                               EmulatorUtils::getGLErrorString(GL_INVALID_ENUM))));
        QVERIFY(!EmulatorUtils::withErrorCheck([f] { f->glEnable(0xFFFF); }, QStringLiteral("enable"), __FILE__, line));
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
    }

    void twoErrorsGiveOneLeadLineAndOneAdditionalLine()
    {
        // Mesa keeps a single error flag, so the second error of one call comes from a scripted error source.
        QList<GLenum> script{GL_INVALID_ENUM, GL_INVALID_VALUE, GL_NO_ERROR};
        // GL_NO_ERROR ends the reading and is not part of the result. Reading on after it would
        // take from an empty list.
        const QList<GLenum> errors = EmulatorUtils::readPendingErrors([&script] { return script.takeFirst(); });
        QCOMPARE(errors, (QList<GLenum>{GL_INVALID_ENUM, GL_INVALID_VALUE}));
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("OpenGL error during \"draw\" in file.cpp line 7 : \"%1\"")
                                            .arg(EmulatorUtils::getGLErrorString(GL_INVALID_ENUM))));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Additional OpenGL error: \"%1\"")
                                                          .arg(EmulatorUtils::getGLErrorString(GL_INVALID_VALUE))));
        // The first error gets the full line with operation and place; each later one gets only
        // the short additional line.
        EmulatorUtils::reportErrors("OpenGL error during", QStringLiteral("draw"), "file.cpp", 7, errors);
    }

    void frameStepsAreCheckedAtTheScopeEndUnlessDiagnosticsAreOn_data()
    {
        QTest::addColumn<bool>("diagnostics");
        QTest::newRow("frame path") << false;
        QTest::newRow("diagnostics") << true;
    }

    void frameStepsAreCheckedAtTheScopeEndUnlessDiagnosticsAreOn()
    {
        QFETCH(bool, diagnostics);
        QOpenGLFunctions* f = gl.context->functions();
        EmulatorUtils::setGLDiagnostics(diagnostics);
        // The diagnostics switch outlives this test, so it is put back even when a check returns
        // early.
        const auto restore = qScopeGuard([] { EmulatorUtils::setGLDiagnostics(false); });
        const QRegularExpression atStep(QStringLiteral("OpenGL error during \"enable\""));
        const QRegularExpression atEnd(QStringLiteral("OpenGL error at \"test frame\""));
        QTest::ignoreMessage(QtWarningMsg, diagnostics ? atStep : atEnd);
        // Turns the other form of the message into a failure, so an error reported both at the
        // step and at the scope end is caught.
        QTest::failOnWarning(diagnostics ? atEnd : atStep);
        {
            // The check at the scope end runs when this object is destroyed, so the inner braces
            // must close before glGetError() is looked at below.
            EmulatorUtils::FramePath frame("test frame");
            // With diagnostics on, this step reports and consumes the error itself and the scope
            // end finds nothing. With them off, the error stays pending until the scope end, which
            // names only "test frame" and not the step.
            GL_STEP("enable", f->glEnable(0xFFFF));
            GL_STEP("bind texture", f->glBindTexture(GL_TEXTURE_2D, 0));
        }
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
    }

    void aDriverThatKeepsReportingAnErrorIsReadAtMost32Times()
    {
        int reads = 0;
        // This source never returns GL_NO_ERROR, so only the limit ends the loop. Comparing the
        // reads as well as the list shows that no further read follows the 32nd.
        const QList<GLenum> errors = EmulatorUtils::readPendingErrors([&reads] {
            ++reads;
            return GLenum(GL_OUT_OF_MEMORY);
        });
        QCOMPARE(errors.size(), EmulatorUtils::MaxPendingErrors);
        QCOMPARE(reads, 32);
    }

    void checkGLErrorReportsErrorsLeftByEarlierCalls()
    {
        // Made outside any checked call: unlike withErrorCheck(), checkGLError() reports what is
        // already pending.
        gl.context->functions()->glEnable(0xFFFF);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("OpenGL error at \"after draw\" in f.cpp line 3 : \"%1\"")
                                            .arg(EmulatorUtils::getGLErrorString(GL_INVALID_ENUM))));
        EmulatorUtils::checkGLError(QStringLiteral("after draw"), "f.cpp", 3);
        // The call before has read the error away, so this one has nothing to report.
        EmulatorUtils::checkGLError(QStringLiteral("nothing pending"), "f.cpp", 4);
    }

    void errorTexts_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("invalid enum") << uint(GL_INVALID_ENUM)
                                      << "GL_INVALID_ENUM: An unacceptable value has been specified for an "
                                         "enumerated argument";
        QTest::newRow("framebuffer") << uint(GL_INVALID_FRAMEBUFFER_OPERATION)
                                     << "GL_INVALID_FRAMEBUFFER_OPERATION: The framebuffer object is not complete";
        QTest::newRow("stack overflow") << 0x0503u
                                        << "GL_STACK_OVERFLOW: An operation would cause an internal stack to overflow";
        // A code without a text of its own falls back to the general wording with its number.
        QTest::newRow("code 1") << 1u << "Unknown error code: 1";
    }

    void errorTexts()
    {
        QFETCH(uint, code);
        QFETCH(QString, text);
        QCOMPARE(EmulatorUtils::getGLErrorString(code), text);
    }

    void withoutAContextNothingIsCalled()
    {
        // Releases the shared context to reach the paths without one. The operation must then be
        // skipped, not run unchecked, and the GLSL version falls back to "120".
        gl.context->doneCurrent();
        bool called = false;
        QTest::ignoreMessage(QtWarningMsg, "No OpenGL context available for operation at \"step\" in f.cpp line 9");
        QVERIFY(!EmulatorUtils::withErrorCheck([&called] { called = true; }, QStringLiteral("step"), "f.cpp", 9));
        QVERIFY(!called);
        QTest::ignoreMessage(QtWarningMsg, "Cannot retrieve current OpenGL context.");
        QCOMPARE(EmulatorUtils::getGLSLVersion(), QStringLiteral("120"));
        // The tests that follow use the same context and expect it to be current.
        QVERIFY(gl.context->makeCurrent(gl.surface.get()));
    }

    // The result is the smallest power of two not below the value: 320 lies above 256 and gives
    // 512, while 4096 is one already and stays. Zero and negative values give 1. The last row is
    // the largest power of two a 32-bit int can hold.
    void nextPowerOfTwo_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-5") << -5 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("320") << 320 << 512;
        QTest::newRow("513") << 513 << 1024;
        QTest::newRow("4096") << 4096 << 4096;
        QTest::newRow("4097") << 4097 << 8192;
        QTest::newRow("2^30") << (1 << 30) << (1 << 30);
    }

    void nextPowerOfTwo()
    {
        QFETCH(int, value);
        QFETCH(int, expected);
        QCOMPARE(EmulatorUtils::nextPowerOfTwo(value), expected);
    }

    void frameDimensions()
    {
        // Both sides must be at least 1, and the warning shows the pair as it was passed.
        QTest::ignoreMessage(QtWarningMsg, "Invalid frame dimensions: 0 x 100");
        QVERIFY(!EmulatorUtils::validateFrameDimensions(0, 100));
        QTest::ignoreMessage(QtWarningMsg, "Invalid frame dimensions: 100 x -1");
        QVERIFY(!EmulatorUtils::validateFrameDimensions(100, -1));
        QVERIFY(EmulatorUtils::validateFrameDimensions(1, 1));
    }

    void orthoMatrixMapsTheUnitSquareOntoItself()
    {
        // These bounds are those of clip space itself, so x and y pass through unchanged.
        const QMatrix4x4 matrix = EmulatorUtils::createOrthoMatrix(-1, 1, -1, 1);
        QCOMPARE(matrix.map(QVector3D(0.5f, -0.25f, 0.0f)), QVector3D(0.5f, -0.25f, 0.0f));
        // Here pixels are scaled: x = 320 gives 2 * 320 / 320 - 1 = 1 and y = 240 likewise gives
        // 1, the far corner of clip space.
        const QMatrix4x4 pixels = EmulatorUtils::createOrthoMatrix(0, 320, 0, 240);
        QCOMPARE(pixels.map(QVector3D(320, 240, 0)), QVector3D(1, 1, 0));
    }

    void glslVersionComesFromTheDriver()
    {
        const QString version = EmulatorUtils::getGLSLVersion();
        // The version depends on the driver, so only the lower bound is fixed. Text that is not a
        // number becomes 0 in toInt() and fails too.
        QVERIFY2(version.toInt() >= 120, qPrintable(version));
    }

    void glslVersionStrings_data()
    {
        QTest::addColumn<QString>("versionString");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns");
        // The leading "4.60" becomes 460 and the text after it is ignored.
        QTest::newRow("4.60 with vendor text") << "4.60 Vendor build 7"
                                               << "460" << false;
        QTest::newRow("1.50") << "1.50"
                              << "150" << false;
        // The number has to come first: the 3.20 at the end is not picked up, and the fallback of
        // 120 is used with a warning.
        QTest::newRow("begins with a word") << "OpenGL ES GLSL ES 3.20"
                                            << "120" << true;
        // This one parses, but 100 is below the minimum of 120, so it falls back in the same way.
        QTest::newRow("1.00 is too old") << "1.00"
                                         << "120" << true;
    }

    void glslVersionStrings()
    {
        QFETCH(QString, versionString);
        QFETCH(QString, expected);
        QFETCH(bool, warns);
        if (warns)
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(
                    QStringLiteral("Invalid GLSL version detected: \"%1\" - using 1.20 instead").arg(versionString)));
        QCOMPARE(EmulatorUtils::glslVersionFromString(versionString), expected);
    }

    void shaderCompileFailureIsCriticalWithTheLog()
    {
        // The compiler's log differs between drivers, so the pattern only asks that it is not
        // empty. The option lets the dot match line breaks, as such a log may span several lines.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("^Shader compilation failed for: \"broken\" \nError: \".+",
                                                QRegularExpression::DotMatchesEverythingOption));
        QCOMPARE(EmulatorUtils::compileShader(GL_FRAGMENT_SHADER, QStringLiteral("void main() { nonsense }"),
                                              QStringLiteral("broken")),
                 GLuint(0));
        const GLuint shader = EmulatorUtils::compileShader(
            GL_FRAGMENT_SHADER, QStringLiteral("void main() { gl_FragColor = vec4(1.0); }"), QStringLiteral("ok"));
        QVERIFY(shader != 0);
        // compileShader() leaves a successful shader to its caller, who has to delete it while the
        // context is current.
        gl.context->functions()->glDeleteShader(shader);
    }

    void onlyBoundedRegularFilesAreRead()
    {
        QTemporaryDir dir;
        const QString small = dir.filePath("small.glsl");
        QFile file(small);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These are 15 bytes, within the limit of 64 used first and over the limit of 8 used after
        // it.
        file.write("void main() {}\n");
        file.close();
        QByteArray contents;
        QVERIFY(EmulatorUtils::readBoundedFile(small, 64, contents));
        QCOMPARE(contents, QByteArray("void main() {}\n"));
        QVERIFY(!EmulatorUtils::readBoundedFile(small, 8, contents));
        // A file over the limit is refused, not cut short, and the contents of the earlier
        // successful read are cleared.
        QVERIFY(contents.isEmpty());

        const QString fifo = dir.filePath("pipe.glsl");
        // Opening a pipe for reading normally blocks until a writer comes, so the kind of file has
        // to be found out without waiting on it; otherwise the test would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!EmulatorUtils::isRegularFileWithin(fifo, 64));
        QVERIFY(!EmulatorUtils::readBoundedFile(fifo, 64, contents));
        QVERIFY(!EmulatorUtils::readBoundedFile(dir.path(), 64, contents));
        // A device that never ends: it must be refused for not being a regular file, since reading
        // it to its end would not finish.
        QVERIFY(!EmulatorUtils::readBoundedFile("/dev/zero", 64, contents));
        QVERIFY(EmulatorUtils::isFileReadable(small));
        QVERIFY(!EmulatorUtils::isFileReadable(QString()));
    }
};

VISTREL_GL_TEST_MAIN(TstEmulatorUtils)
#include "tst_emulatorutils.moc"
