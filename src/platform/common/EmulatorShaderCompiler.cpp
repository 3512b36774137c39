/*
 * Turns the shader file of each pass into a linked GL program and records where that program's
 * inputs are. For every pass, compileShaderPrograms first collects the declared parameters, then
 * the source is split into two stages, given a generated header, compiled, linked and queried for
 * locations. A second sweep over the finished chain resolves the inputs that read earlier passes
 * and lookup textures. All results go into the ShaderData passed in by the caller. A pass that
 * fails is logged and skipped, and only a first pass without a program fails the chain. initialize
 * must run once with a context current before any GL work, as it resolves the GL functions used
 * here.
 */
#include "platform/common/EmulatorShaderCompiler.h"

#include "platform/common/EmulatorUtils.h"

#include <QDebug>
#include <QIODevice>
#include <QOpenGLContext>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <initializer_list>
#include <utility>

namespace {

// A directive counts only when a number follows it, so a file with a bare "#version" is handled as
// one that names no version.
const QRegularExpression& versionPresentPattern()
{
    static const QRegularExpression pattern(QStringLiteral("#version\\s+\\d+"));
    return pattern;
}

const QRegularExpression& versionNumberPattern()
{
    static const QRegularExpression pattern(QStringLiteral("#version\\s+(\\d+)"));
    return pattern;
}

const QRegularExpression& versionLinePattern()
{
    // The optional profile word is part of the match, so that removing "#version 300 es" does not
    // leave a stray "es" in the source.
    static const QRegularExpression pattern(QStringLiteral("#version\\s+\\d+(\\s+(core|compatibility|es))?"));
    return pattern;
}

// Captures the declared name: "COMPAT_VARYING vec4 t1;" gives t1. Exactly one word may stand
// between the keyword and the name, so "out mediump vec2 uv;" is not matched.
const QRegularExpression& outputPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:COMPAT_VARYING|(?:flat\\s+)?out|varying)\\s+\\w+\\s+(\\w+)\\s*;"));
    return pattern;
}

// Group 1 is the white space ahead of "const" and group 2 the name. The end of group 1 is
// therefore where the declaration itself starts, which lets the replacement keep the indentation.
const QRegularExpression& constDeclarationPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(\\s*)const\\s+(?:(?:float|vec|int|ivec|uvec|mat|half)\\w*)\\s+(\\w+)\\s*="));
    return pattern;
}

const QRegularExpression& constNamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("const\\s+\\w+\\s+(\\w+)\\s*="));
    return pattern;
}

// Constant declarations that reuse the name of a vertex output become assignments to that output.
QString fixVertexOutputs(const QString& text)
{
    // With t1 among the outputs, "  const vec2 t1 = a;" becomes "  t1 = a;". Left as it was, the
    // declaration inside a function would create a local that hides the output, and the value
    // would not reach the fragment stage.
    QSet<QString> outputs;
    auto outputMatches = outputPattern().globalMatch(text);
    while (outputMatches.hasNext())
        outputs.insert(outputMatches.next().captured(1));
    if (outputs.isEmpty())
        return text;

    QList<std::pair<qsizetype, qsizetype>> ranges;
    auto constMatches = constDeclarationPattern().globalMatch(text);
    while (constMatches.hasNext()) {
        const QRegularExpressionMatch match = constMatches.next();
        if (outputs.contains(match.captured(2)))
            ranges.append({match.capturedEnd(1), match.capturedEnd(0)});
    }
    QString result = text;
    // Replaces from the last range to the first, because each replacement changes the length of
    // the text and would shift the offsets of all ranges behind it.
    for (qsizetype i = ranges.size() - 1; i >= 0; --i) {
        const auto [start, end] = ranges.at(i);
        const QRegularExpressionMatch match = constNamePattern().match(result.mid(start, end - start));
        if (match.hasMatch())
            result.replace(start, end - start, match.captured(1) + QStringLiteral(" ="));
    }
    return result;
}

// Returns the location of the first name the program really uses, so the order of the list is the
// order of preference. The result is -1 when none is active or there is no program; a uniform the
// GLSL compiler dropped as unused also counts as not found.
GLint firstKnown(QOpenGLExtraFunctions* f, GLuint program, bool attribute, std::initializer_list<const char*> names)
{
    if (program == 0)
        return -1;
    for (const char* name : names) {
        const GLint location =
            attribute ? f->glGetAttribLocation(program, name) : f->glGetUniformLocation(program, name);
        if (location >= 0)
            return location;
    }
    return -1;
}

GLint uniformLocation(QOpenGLExtraFunctions* f, GLuint program, const QString& name)
{
    return f->glGetUniformLocation(program, name.toUtf8().constData());
}

} // namespace

// Stands in as the vertex stage for files that hold only a fragment shader. It is written in the
// old attribute/varying style with no version line, so prepareShaderSource adds the defines that
// make it compile from GLSL 130 on. Its output vTexCoord is the name the TexCoord define of the
// fragment header points to.
const char* const EmulatorShaderCompiler::DefaultVertexShader =
    "\n      attribute vec2 aPosition;\n      attribute vec2 aTexCoord;\n      varying vec2 vTexCoord;\n"
    "      uniform mat4 uMVP;\n\n      void main() {\n        gl_Position = uMVP * vec4(aPosition, 0.0, 1.0);\n"
    "        vTexCoord = aTexCoord;\n      }\n    ";

void EmulatorShaderCompiler::initialize()
{
    initializeOpenGLFunctions();
}

bool EmulatorShaderCompiler::compileShaderPrograms(ShaderData& shaderData)
{
    if (shaderData.passes.isEmpty()) {
        qWarning() << "No shader passes to compile";
        return false;
    }
    for (int i = 0; i < shaderData.passes.size(); ++i) {
        // A failure here is only logged. The compile step below reads the file again by itself and
        // decides whether the pass is usable.
        if (!extractParametersFromShader(shaderData.passes.at(i).path, shaderData, i))
            qWarning() << "Failed to extract parameters from shader pass" << i;
        // Works on a copy that is stored back only on success, so a pass that fails keeps the
        // record it had before, program id included.
        ShaderPass pass = shaderData.passes.at(i);
        if (compileShaderProgram(pass, i, shaderData))
            shaderData.passes[i] = pass;
        else
            qWarning() << "Failed to compile shader program for pass" << i;
    }
    // Later passes may lack a program and the chain still counts as compiled, so users of the
    // passes have to check for program 0.
    const ShaderPass& first = shaderData.passes.first();
    if (first.program == 0)
        return false;
    // Has to wait until the loop is done, since it queries each pass's linked program.
    getPassInputLocations(shaderData);
    // The chain-level fields are copies of the first pass's values. Code that replaces the first
    // pass's program must renew them too, or they keep naming the old one.
    shaderData.program = first.program;
    shaderData.positionLocation = first.positionLocation;
    shaderData.texCoordLocation = first.texCoordLocation;
    shaderData.lutTexCoordLocation = first.lutTexCoordLocation;
    shaderData.colorLocation = first.colorLocation;
    shaderData.textureLocation = first.textureLocation;
    shaderData.mvpLocation = first.mvpLocation;
    shaderData.frameDirectionLocation = first.frameDirectionLocation;
    shaderData.frameCountLocation = first.frameCountLocation;
    shaderData.outputSizeLocation = first.outputSizeLocation;
    shaderData.textureSizeLocation = first.textureSizeLocation;
    shaderData.inputSizeLocation = first.inputSizeLocation;
    shaderData.finalViewportSizeLocation = first.finalViewportSizeLocation;
    return true;
}

// Writes to pass only after linking has succeeded. The program id is overwritten and this method
// issues no delete for the former one, so an earlier program has to be released beforehand.
bool EmulatorShaderCompiler::compileShaderProgram(ShaderPass& pass, int index, const ShaderData& shaderData)
{
    if (pass.path.isEmpty()) {
        qWarning() << "Empty shader source for pass" << index;
        return false;
    }
    QString vertexSource;
    QString fragmentSource;
    if (!loadShaderSource(pass, index, vertexSource, fragmentSource, shaderData))
        return false;
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    if (!compileAndLinkShaders(vertexSource, fragmentSource, index, program, vertexShader, fragmentShader))
        return false;
    // A linked program keeps its own executable and no longer needs the shader objects. They are
    // detached first because GL puts off deleting a shader for as long as it is attached to a
    // program.
    for (GLuint shader : {vertexShader, fragmentShader}) {
        if (shader != 0) {
            glDetachShader(program, shader);
            glDeleteShader(shader);
        }
    }
    pass.program = program;
    getShaderLocations(pass);
    return true;
}

bool EmulatorShaderCompiler::loadShaderSource(const ShaderPass& pass, int index, QString& vertexSource,
                                              QString& fragmentSource, const ShaderData& shaderData)
{
    QByteArray bytes;
    if (!EmulatorUtils::readBoundedFile(pass.path, EmulatorUtils::MaxShaderFileBytes, bytes)) {
        qWarning() << "Failed to open shader file:" << pass.path;
        return false;
    }
    if (bytes.isEmpty()) {
        qWarning() << "Empty shader file:" << pass.path;
        return false;
    }
    // Parameter lines are left out because their quoted descriptions are not GLSL;
    // extractParametersFromShader reads them from the file separately. Together with the generated
    // header this shifts the line numbers, so those in a compile log do not match the file.
    QByteArray kept;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.contains("#pragma parameter"))
            continue;
        kept += line;
        kept += '\n';
    }
    // Only these two spellings mark a file as holding both stages. Any other form, such as "#if
    // defined( VERTEX )" with inner spaces, makes the whole file count as a fragment shader.
    const QString text = QString::fromUtf8(kept);
    const bool combined =
        text.contains(QLatin1String("#if defined(VERTEX)")) || text.contains(QLatin1String("#ifdef VERTEX"));
    const QString vertexStage = QStringLiteral("VERTEX");
    const QString fragmentStage = QStringLiteral("FRAGMENT");
    if (combined) {
        // The same text is compiled twice and the stage define picks the half to use. It may stand
        // ahead of the file's own version line, because prepareShaderSource removes that line and
        // puts a new one at the very top.
        vertexSource = prepareShaderSource(QStringLiteral("#define VERTEX 1\n") + text, vertexStage, shaderData.passes);
        fragmentSource =
            prepareShaderSource(QStringLiteral("#define FRAGMENT 1\n") + text, fragmentStage, shaderData.passes);
    } else {
        vertexSource = prepareShaderSource(QString::fromLatin1(DefaultVertexShader), vertexStage, shaderData.passes);
        fragmentSource = prepareShaderSource(text, fragmentStage, shaderData.passes);
    }
    Q_UNUSED(index);
    return true;
}

QString EmulatorShaderCompiler::prepareShaderSource(const QString& stageText, const QString& stageName,
                                                    const QList<ShaderPass>& passes)
{
    QString text = stageText;
    const int contextVersion = getGLSLVersion().toInt();
    const bool ownVersion = versionPresentPattern().match(text).hasMatch();
    // A file without a version line gets the context's version. On a 330 context, a file asking
    // for 120 is raised to 150 and one asking for 450 is lowered to 330. On a 120 context the
    // request is ignored and 120 is used.
    int version = contextVersion;
    if (ownVersion) {
        const int requested = versionNumberPattern().match(text).captured(1).toInt();
        // Below 150 the clamp range 150..context is empty: the context's own version is what it can compile.
        if (contextVersion >= 150)
            version = qBound(150, requested, contextVersion);
        // GLSL allows the directive only ahead of all other code, and the header built below
        // already begins with one, so every match in the body has to go.
        text.remove(versionLinePattern());
    }

    QString header = QStringLiteral("#version %1\n").arg(version);
    bool firstAlias = true;
    for (const ShaderPass& pass : passes) {
        if (pass.alias.isEmpty())
            continue;
        if (firstAlias)
            header += QStringLiteral("\n// Pass alias availability defines\n");
        firstAlias = false;
        // A pass with the alias Bloom gives "#define Bloom_ALIAS" in the source of all passes,
        // which lets a shader test whether that pass exists. The alias becomes part of a macro
        // name and must therefore be made of identifier characters.
        header += QStringLiteral("#define %1_ALIAS\n").arg(pass.alias);
    }
    // The preprocessor turns the ruby names into the plain ones, so a uniform declared as
    // rubyInputSize exists in the program as InputSize. That is why getShaderLocations has no ruby
    // names in its lists.
    header += QStringLiteral("#define _HAS_ORIGINALASPECT_UNIFORMS\n"
                             "\n// RetroArch compatibility uniform aliases\n"
                             "#define rubyInputSize InputSize\n"
                             "#define rubyOutputSize OutputSize\n"
                             "#define rubyTextureSize TextureSize\n"
                             "#define rubyFrameCount FrameCount\n"
                             "#define rubyFrameDirection FrameDirection\n"
                             "\n// RetroArch texture lookup compatibility\n"
                             "#ifndef PASS\n#define PASS 0\n#endif\n"
                             "#ifndef PASSPREV\n#define PASSPREV(p) (PASS > (p)) ? PASS - (p) : 0\n#endif\n");

    const bool vertex = stageName == QLatin1String("VERTEX");
    const bool fragment = stageName == QLatin1String("FRAGMENT");
    // The header comes before the file's text, so its #ifndef guards cannot see a define the file
    // makes further down. Searching the text for that define first avoids defining the same macro
    // twice with different bodies.
    const auto addUnlessPresent = [&](const char* test, const char* line) {
        if (!text.contains(QLatin1String(test)))
            header += QLatin1String(line);
    };
    // These defines carry old-style source over to the newer keywords. They are left out below
    // 130, where attribute, varying and texture2D are the language's own words, and for files that
    // name a version, whose own keywords are left alone.
    if (!ownVersion && version >= 130) {
        // A varying is written by the vertex stage and read by the fragment stage, so the same
        // word has to become "out" in one and "in" in the other.
        if (vertex) {
            addUnlessPresent("#define attribute in", "#ifndef attribute\n#define attribute in\n#endif\n");
            addUnlessPresent("#define varying out", "#ifndef varying\n#define varying out\n#endif\n");
            addUnlessPresent("#define texture2D texture", "#ifndef texture2D\n#define texture2D texture\n#endif\n");
        } else if (fragment) {
            addUnlessPresent("#define varying in", "#ifndef varying\n#define varying in\n#endif\n");
            addUnlessPresent("#define texture2D texture", "#ifndef texture2D\n#define texture2D texture\n#endif\n");
            // Belongs with the fragColor output declared at the end of this branch: writes to
            // gl_FragColor land in that variable.
            addUnlessPresent("#define gl_FragColor", "#ifndef gl_FragColor\n#define gl_FragColor fragColor\n#endif\n");
            // The usual names for the pass's input image all lead to uTexture, which is also the
            // first name getShaderLocations tries for the texture.
            addUnlessPresent("#define Texture", "#ifndef Texture\n#define Texture uTexture\n#endif\n");
            addUnlessPresent("#define TexCoord", "#ifndef TexCoord\n#define TexCoord vTexCoord\n#endif\n");
            addUnlessPresent("#define Source", "#ifndef Source\n#define Source uTexture\n#endif\n");
            addUnlessPresent("#define BackBuffer", "#ifndef BackBuffer\n#define BackBuffer uTexture\n#endif\n");
            header += QStringLiteral("#ifndef Source0\n#define Source0 uTexture\n#endif\n");
            header += QStringLiteral("out vec4 fragColor;\n");
        }
    }
    // GLSL ES has no default float precision in fragment shaders, so one must be set before the
    // first float is declared. On desktop GL the GL_ES macro is not defined and the block
    // vanishes.
    if (fragment)
        header += QStringLiteral("#ifdef GL_ES\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n"
                                 "precision mediump float;\n#endif\n#endif\n");
    if (vertex && ownVersion)
        text = fixVertexOutputs(text);
    return header + text;
}

// Bindings take effect at the next link, so this must run before linkProgram. Names the program
// does not have are ignored by GL, which lets both spellings of an input share a number. A
// layout(location) written in the shader takes precedence over these.
void EmulatorShaderCompiler::bindAttributeLocations(GLuint program)
{
    // The renderer sets the attribute pointers of every pass from the first pass's locations, so every pass must
    // have the same ones.
    static const std::pair<const char*, GLuint> bindings[] = {{"aPosition", 0}, {"VertexCoord", 0}, {"aTexCoord", 1},
                                                              {"TexCoord", 1},  {"LUTTexCoord", 2}, {"Color", 3}};
    for (const auto& [name, location] : bindings)
        glBindAttribLocation(program, location, name);
}

// On success the caller owns all three objects. On failure those created so far are deleted and
// their ids set back to 0, so the caller, which starts with zeros, has nothing to free.
bool EmulatorShaderCompiler::compileAndLinkShaders(const QString& vertexSource, const QString& fragmentSource,
                                                   int index, GLuint& program, GLuint& vertexShader,
                                                   GLuint& fragmentShader)
{
    // The byte arrays must stay alive as named variables until both shaders are compiled, since
    // the text pointers point into them.
    const QByteArray vertexBytes = vertexSource.toUtf8();
    const QByteArray fragmentBytes = fragmentSource.toUtf8();
    const char* vertexText = vertexBytes.constData();
    const char* fragmentText = fragmentBytes.constData();
    vertexShader = compileShader(GL_VERTEX_SHADER, 1, &vertexText);
    if (vertexShader == 0) {
        qWarning() << "Failed to compile vertex shader for pass" << index;
        return false;
    }
    fragmentShader = compileShader(GL_FRAGMENT_SHADER, 1, &fragmentText);
    if (fragmentShader == 0) {
        glDeleteShader(vertexShader);
        vertexShader = 0;
        qWarning() << "Failed to compile fragment shader for pass" << index;
        return false;
    }
    program = glCreateProgram();
    if (program == 0) {
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        vertexShader = fragmentShader = 0;
        qWarning() << "Failed to create shader program for pass" << index;
        return false;
    }
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    bindAttributeLocations(program);
    if (!linkProgram(program, index)) {
        glDeleteProgram(program);
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        program = vertexShader = fragmentShader = 0;
        return false;
    }
    return true;
}

GLuint EmulatorShaderCompiler::compileShader(GLenum type, GLsizei count, const char* const* strings)
{
    // GL calls need a current context; without one the method reports failure through the same 0
    // that a failed compile gives.
    if (!QOpenGLContext::currentContext())
        return 0;
    const GLuint shader = glCreateShader(type);
    if (shader == 0) {
        qWarning() << "Failed to create shader of type" << type;
        return 0;
    }
    glShaderSource(shader, count, const_cast<const char**>(strings), nullptr);
    glCompileShader(shader);
    // Starts as failed, so a status query that writes nothing is not taken for a successful
    // compile.
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return shader;
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // The reported length includes the terminating null, so 1 means an empty log.
    if (logLength > 1) {
        QByteArray log(logLength, '\0');
        glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        qWarning() << "Error compiling shader:" << QString::fromUtf8(log.constData());
    }
    // The log has to be read before this point, because it is lost with the shader object.
    EmulatorUtils::withErrorCheck([this, shader] { glDeleteShader(shader); },
                                  QStringLiteral("delete shader after compilation failure"), __FILE__, __LINE__);
    return 0;
}

// Leaves a program that failed to link in place; compileAndLinkShaders deletes it along with its
// shaders.
bool EmulatorShaderCompiler::linkProgram(GLuint program, int index)
{
    glLinkProgram(program);
    GLint status = GL_FALSE;
    GLint logLength = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 1 && status != GL_TRUE) {
        QByteArray log(logLength, '\0');
        glGetProgramInfoLog(program, logLength, nullptr, log.data());
        qWarning() << "Error linking program for pass" << index << ":" << QString::fromUtf8(log.constData());
    }
    if (status == GL_TRUE) {
        // Serves diagnosis only: a failed validation is logged at most and does not change the
        // result.
        validateProgram(program, index);
        return true;
    }
    qWarning() << "Shader program linking failed for pass" << index;
    return false;
}

// Validation judges the program against the GL state at this moment, which at load time is not the
// state it will be drawn with. Messages that mention the framebuffer are therefore dropped and
// others logged.
void EmulatorShaderCompiler::validateProgram(GLuint program, int index)
{
    Q_UNUSED(index);
    glValidateProgram(program);
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_VALIDATE_STATUS, &status);
    if (status == GL_TRUE)
        return;
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength < 2)
        return;
    QByteArray log(logLength, '\0');
    glGetProgramInfoLog(program, logLength, nullptr, log.data());
    const QString text = QString::fromUtf8(log.constData());
    if (!text.contains(QLatin1String("framebuffer"), Qt::CaseInsensitive))
        qWarning() << "Shader program validation failed:" << text;
}

// Returns false only if the file cannot be read. A malformed line is logged and skipped, and the
// lines after it are still read.
bool EmulatorShaderCompiler::extractParametersFromShader(const QString& path, ShaderData& shaderData, int index)
{
    QByteArray bytes;
    if (!EmulatorUtils::readBoundedFile(path, EmulatorUtils::MaxShaderFileBytes, bytes)) {
        qWarning() << "Failed to open shader file for parameter extraction:" << path;
        return false;
    }
    static const QRegularExpression passPrefix(QStringLiteral("^Pass(\\d+)_(.+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    // The stream reads from this string through a pointer, so the string has to outlive the loop.
    QString text = QString::fromUtf8(bytes);
    QTextStream stream(&text, QIODevice::ReadOnly);
    QString line;
    int lineNumber = 0;
    while (stream.readLineInto(&line)) {
        ++lineNumber;
        if (!line.startsWith(QLatin1String("#pragma parameter")))
            continue;
        const QStringList parts = line.split(QLatin1Char('"'));
        if (parts.size() < 3) {
            qWarning() << "Invalid #pragma parameter format at line" << lineNumber;
            continue;
        }
        const QStringList words = parts.at(0).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 3) {
            qWarning() << "Invalid parameter ID format at line" << lineNumber;
            continue;
        }
        const QString name = words.at(2);
        // Defaults to the pass whose file is being read. A prefix in the name overrides that,
        // counting from 1 while the stored index counts from 0: Pass3_Gain gives 2 and 2_gain
        // gives 1. The short form takes a single ASCII digit, so 12_gain stays with the current
        // pass.
        int pass = index;
        const QRegularExpressionMatch prefixed = passPrefix.match(name);
        if (name.startsWith(QLatin1String("Pass"), Qt::CaseInsensitive) && prefixed.hasMatch())
            pass = prefixed.captured(1).toInt() - 1;
        else if (name.size() > 2 && name.at(0).isDigit() && name.at(0).unicode() < 128 &&
                 name.at(1) == QLatin1Char('_'))
            pass = name.at(0).digitValue() - 1;

        const QString description = parts.at(1);
        const QStringList values = parts.at(2).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (values.size() < 3) {
            qWarning() << "Invalid parameter value format at line" << lineNumber;
            continue;
        }
        bool ok = false;
        const float initial = values.at(0).toFloat(&ok);
        if (!ok) {
            qWarning() << "Invalid initial value for parameter" << name;
            continue;
        }
        const float minimum = values.at(1).toFloat(&ok);
        if (!ok) {
            qWarning() << "Invalid min value for parameter" << name;
            continue;
        }
        const float maximum = values.at(2).toFloat(&ok);
        if (!ok) {
            qWarning() << "Invalid max value for parameter" << name;
            continue;
        }
        // Without a fourth number, or with one that does not parse, the step is a tenth of the
        // range: 0.2 for a range from 0 to 2.
        float step = 0.1f * (maximum - minimum);
        if (values.size() > 3) {
            const float given = values.at(3).toFloat(&ok);
            if (ok)
                step = given;
        }

        // Parameters are keyed by name, so one declared in several passes is a single entry, and
        // the last declaration read sets its pass and limits. The value is set only when the entry
        // is new: a GAIN already set to 1.5 stays 1.5 when a file declares 1.0, and only its
        // initial becomes 1.0.
        auto existing = shaderData.parameters.find(name);
        if (existing == shaderData.parameters.end()) {
            ShaderParameter parameter;
            parameter.name = name;
            parameter.value = initial;
            existing = shaderData.parameters.insert(name, parameter);
        }
        existing->pass = pass;
        existing->description = description;
        existing->initial = initial;
        existing->minimum = minimum;
        existing->maximum = maximum;
        existing->step = step;
    }
    return true;
}

// Replaces the chain with a single pass made from one file. Parameters and textures already in the
// record are kept, so a value set for a name the new file also declares carries over. No GL delete
// is issued here for the programs of the passes dropped.
bool EmulatorShaderCompiler::initShaders(const QString& path, ShaderData& shaderData)
{
    shaderData.path = path;
    shaderData.passes.clear();
    ShaderPass pass;
    pass.path = path;
    shaderData.passes.append(pass);
    if (shaderData.vertexArray == 0 && !initializeVertexBuffers(shaderData)) {
        qWarning() << "Failed to initialize vertex buffers for shader:" << path;
        return false;
    }
    return compileShaderPrograms(shaderData);
}

// Can be called again: existing ids are reused, but the quad is uploaded each time and overwrites
// what the buffer held.
bool EmulatorShaderCompiler::initializeVertexBuffers(ShaderData& shaderData)
{
    if (shaderData.vertexArray == 0) {
        EmulatorUtils::withErrorCheck([&] { glGenVertexArrays(1, &shaderData.vertexArray); },
                                      QStringLiteral("gen vertex array"), __FILE__, __LINE__);
        if (shaderData.vertexArray == 0) {
            qWarning() << "Failed to generate vertex array object";
            return false;
        }
    }
    if (shaderData.vertexBuffer == 0) {
        EmulatorUtils::withErrorCheck([&] { glGenBuffers(1, &shaderData.vertexBuffer); },
                                      QStringLiteral("gen vertex buffer"), __FILE__, __LINE__);
        if (shaderData.vertexBuffer == 0) {
            // The vertex array is given up too, because initShaders tests that id alone; a
            // remaining one would make the next attempt skip creating the buffer.
            glDeleteVertexArrays(1, &shaderData.vertexArray);
            shaderData.vertexArray = 0;
            qWarning() << "Failed to generate vertex buffer object";
            return false;
        }
    }
    // Four vertices of x, y, u, v in triangle strip order. The v coordinate runs against y: the
    // bottom left corner (-1, -1) has (0, 1) and the top left (-1, 1) has (0, 0), so the first row
    // of the texture is drawn at the top.
    static const GLfloat quad[] = {-1, -1, 0, 1, -1, 1, 0, 0, 1, -1, 1, 1, 1, 1, 1, 0};
    EmulatorUtils::withErrorCheck([&] { glBindVertexArray(shaderData.vertexArray); },
                                  QStringLiteral("bind vertex array"), __FILE__, __LINE__);
    EmulatorUtils::withErrorCheck([&] { glBindBuffer(GL_ARRAY_BUFFER, shaderData.vertexBuffer); },
                                  QStringLiteral("bind vertex buffer"), __FILE__, __LINE__);
    EmulatorUtils::withErrorCheck([&] { glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_DYNAMIC_DRAW); },
                                  QStringLiteral("buffer quad data"), __FILE__, __LINE__);
    EmulatorUtils::withErrorCheck([&] { glBindBuffer(GL_ARRAY_BUFFER, 0); }, QStringLiteral("unbind buffer"), __FILE__,
                                  __LINE__);
    EmulatorUtils::withErrorCheck([&] { glBindVertexArray(0); }, QStringLiteral("unbind vertex array"), __FILE__,
                                  __LINE__);
    return true;
}

// Gives the number as text, for prepareShaderSource to convert. Every 4.x context yields 400, so a
// file asking for 450 is compiled as 400 even on a 4.6 context. For 3.x the minor version decides:
// 3.2 gives 150 and 3.3 gives 330.
QString EmulatorShaderCompiler::getGLSLVersion()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || !context->isValid()) {
        qWarning() << "No valid OpenGL context when determining GLSL version";
        return QStringLiteral("150");
    }
    const auto [major, minor] = context->format().version();
    if (major >= 4)
        return QStringLiteral("400");
    if (major == 3)
        return minor >= 3   ? QStringLiteral("330")
               : minor == 2 ? QStringLiteral("150")
               : minor == 1 ? QStringLiteral("140")
                            : QStringLiteral("130");
    if (major == 2)
        return QStringLiteral("120");
    qWarning() << "Unknown OpenGL version" << major << "." << minor << "- using default GLSL version";
    return QStringLiteral("150");
}

// Needs a linked program, as locations are assigned at link time. Inputs the shader does not use
// end up as -1, a value GL silently ignores when a uniform is set.
void EmulatorShaderCompiler::getShaderLocations(ShaderPass& pass)
{
    const GLuint p = pass.program;
    pass.positionLocation = firstKnown(this, p, true, {"aPosition", "VertexCoord"});
    pass.texCoordLocation = firstKnown(this, p, true, {"aTexCoord", "TexCoord"});
    pass.lutTexCoordLocation = firstKnown(this, p, true, {"LUTTexCoord"});
    pass.colorLocation = firstKnown(this, p, true, {"Color"});
    pass.textureLocation = firstKnown(this, p, false,
                                      {"uTexture", "Texture", "Source", "BackBuffer", "vTexture", "InputTexture",
                                       "Input", "tex_input", "Source0", "Tex", "tex"});
    pass.mvpLocation = firstKnown(this, p, false, {"uMVP", "MVPMatrix", "MVP", "ModelViewProj"});
    pass.frameCountLocation =
        firstKnown(this, p, false, {"FrameCount", "frame_count", "frameCount", "FrameIndex", "frame_index"});
    pass.frameDirectionLocation = firstKnown(this, p, false, {"FrameDirection", "frame_direction", "frameDirection"});
    pass.inputSizeLocation =
        firstKnown(this, p, false, {"InputSize", "input_size", "inputSize", "IN_SIZE", "in_size", "InSize"});
    pass.outputSizeLocation =
        firstKnown(this, p, false, {"OutputSize", "output_size", "outputSize", "OUT_SIZE", "out_size", "OutSize"});
    pass.textureSizeLocation =
        firstKnown(this, p, false, {"TextureSize", "texture_size", "textureSize", "TEX_SIZE", "tex_size", "TexSize"});
    pass.finalViewportSizeLocation = firstKnown(this, p, false,
                                                {"FinalViewportSize", "final_viewport_size", "finalViewportSize",
                                                 "ViewportSize", "viewport_size", "ScreenSize", "screen_size"});
    pass.rotationLocation = firstKnown(this, p, false, {"Rotation", "rotation"});
    pass.originalLocation = firstKnown(this, p, false, {"Original", "OriginalTexture", "OrigTexture"});
    pass.originalSizeLocation = firstKnown(this, p, false, {"OriginalSize", "OrigInputSize"});
    pass.originalTextureSizeLocation = firstKnown(this, p, false, {"OriginalTextureSize", "OrigTextureSize"});
    pass.frameTimeDeltaLocation = firstKnown(this, p, false, {"FrameTimeDelta"});
    pass.originalFpsLocation = firstKnown(this, p, false, {"OriginalFPS"});
    pass.originalAspectLocation = firstKnown(this, p, false, {"OriginalAspect"});
    pass.originalAspectRotatedLocation = firstKnown(this, p, false, {"OriginalAspectRotated"});
    EmulatorUtils::checkGLError(QStringLiteral("get shader locations"), __FILE__, __LINE__);
}

// Relies on the order and aliases of the passes and on the texture list as they are now. After a
// change to any of these, the locations have to be looked up again.
void EmulatorShaderCompiler::getPassInputLocations(ShaderData& shaderData)
{
    for (int i = 0; i < shaderData.passes.size(); ++i) {
        ShaderPass& pass = shaderData.passes[i];
        if (pass.program == 0)
            continue;
        // A pass can read only passes before it, so pass i has i entries and the first pass has
        // none.
        pass.passInputLocations.resize(i);
        for (int j = 0; j < i; ++j) {
            // For the pass at index 2, the pass at index 0 is known as Pass1 or PassPrev2 and the
            // one at index 1 as Pass2 or PassPrev1: the first form counts from the start, the
            // second backwards from the reader.
            const QString a = QStringLiteral("Pass%1").arg(j + 1);
            const QString b = QStringLiteral("PassPrev%1").arg(i - j);
            const QString alias = shaderData.passes.at(j).alias;
            QList<GLint> entry;
            // Each suffix is resolved on its own, trying the absolute name, then the relative one,
            // then the alias. The entry has three places in this fixed order, with -1 where
            // nothing was found, so readers can go by position.
            for (const char* suffix : {"Texture", "TextureSize", "InputSize"}) {
                GLint location = uniformLocation(this, pass.program, a + QLatin1String(suffix));
                if (location < 0)
                    location = uniformLocation(this, pass.program, b + QLatin1String(suffix));
                if (location < 0 && !alias.isEmpty())
                    location = uniformLocation(this, pass.program, alias + QLatin1String(suffix));
                entry.append(location);
            }
            pass.passInputLocations[j] = entry;
        }
        // Matched to the texture list by index, so the textures must already be loaded into the
        // record under their uniform names and keep their order afterwards.
        pass.lookupTextureLocations.resize(shaderData.textures.size());
        for (int k = 0; k < shaderData.textures.size(); ++k)
            pass.lookupTextureLocations[k] = uniformLocation(this, pass.program, shaderData.textures.at(k).name);
    }
}
