/*
 * Turns a shader preset on disk into ShaderData, with QSettings as the INI reader.
 * loadShaderPreset clears the result, then parseShaderPreset reads a temporary copy with the
 * comments stripped. It either follows a reference to another preset, which leads back into
 * itself, or reads passes, textures and parameters in that order. Texture paths and parameters
 * that QSettings does not deliver are looked up again in the raw text of a preset. Paths go
 * through resolveShaderPath, which tries the preset's own folder before the shaders folder.
 */
#include "platform/common/EmulatorShaderPreset.h"

#include "platform/common/EmulatorUtils.h"
#include "services/Paths.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

namespace {

QStringList readTextLines(const QString& path)
{
    QByteArray bytes;
    // A failed read gives an empty list, just like an empty file, so callers simply find no match.
    if (!EmulatorUtils::readBoundedFile(path, EmulatorUtils::MaxShaderFileBytes, bytes))
        return {};
    QString text = QString::fromUtf8(bytes);
    QTextStream stream(&text, QIODevice::ReadOnly);
    QStringList lines;
    QString line;
    while (stream.readLineInto(&line))
        lines.append(line);
    return lines;
}

// The raw look-ups read a preset's own lines: the quoted text of the first "key ... = ..." line whose quote
// content passes accept.
template <typename Accept> std::optional<QString> scanRawValue(const QString& file, const QString& key, Accept accept)
{
    for (const QString& rawLine : readTextLines(file)) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!line.startsWith(key) || !line.contains(QLatin1Char('=')))
            continue;
        const qsizetype first = line.indexOf(QLatin1Char('"'));
        const qsizetype last = line.lastIndexOf(QLatin1Char('"'));
        if (first < 0 || first >= last)
            continue;
        // For `lut = "a.png"` the quotes sit at 6 and 12, so mid(7, 5) gives a.png. A line without
        // two quotes was passed over above, so an unquoted value is not found here.
        const QString value = line.mid(first + 1, last - first - 1);
        // A rejected value does not end the search; a later line for the same key can still be
        // accepted.
        if (accept(value))
            return value;
    }
    return std::nullopt;
}

// The whole text must be a number: empty text or "1.0f" fails.
bool isFloat(const QString& text)
{
    bool ok = false;
    text.toFloat(&ok);
    return ok;
}

QStringList splitList(const QString& text)
{
    // Empty parts are dropped, so "a;;b;" gives a and b, and empty text gives an empty list that
    // callers loop over zero times.
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// An empty result means nothing exists there, which resolveShaderPath takes as the sign to try its
// next candidate. A folder also counts as existing, so callers test for a regular file afterwards.
QString existingAbsolute(const QString& candidate)
{
    const QFileInfo info(candidate);
    return info.exists() ? info.absoluteFilePath() : QString();
}

} // namespace

// The two early failures leave shaderData untouched. Once clearing has begun, a parse failure has
// already cost the caller the old contents.
bool EmulatorShaderPreset::loadShaderPreset(const QString& path, ShaderData& shaderData)
{
    if (path.isEmpty()) {
        qWarning() << "Empty preset path provided";
        return false;
    }
    if (!EmulatorUtils::isRegularFileWithin(path, EmulatorUtils::MaxShaderFileBytes)) {
        qWarning() << "Shader preset file does not exist or is not readable:" << path;
        return false;
    }
    // Parsing appends passes and textures and treats a parameter already in the map as existing,
    // so leftovers would mix two presets.
    shaderData.passes.clear();
    shaderData.textures.clear();
    shaderData.parameters.clear();
    shaderData.feedbackPass = -1;
    // path keeps the file that was asked for. presetPath moves along a chain of references: with A
    // referring to B and B to C, it ends as B while the passes come from C.
    shaderData.path = path;
    shaderData.presetPath = path;
    return parseShaderPreset(path, shaderData, 0);
}

// depth counts the references followed so far and is passed on to handlePresetReference, which
// enforces the limit.
bool EmulatorShaderPreset::parseShaderPreset(const QString& path, ShaderData& shaderData, int depth)
{
    // The copy must live until the end of this method: QTemporaryFile deletes its file on
    // destruction, and findPresetReference opens it again by name.
    const std::unique_ptr<QTemporaryFile> copy = preprocessPresetFile(path);
    if (!copy) {
        qWarning() << "Failed to pre-process preset file:" << path;
        return false;
    }
    QSettings settings(copy->fileName(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        qWarning() << "Failed to parse preset file:" << path;
        return false;
    }
    QString reference;
    // A reference ends the reading of this file here: its own pass and texture keys are not used.
    if (findPresetReference(settings, reference))
        return handlePresetReference(settings, path, reference, shaderData, depth);

    // -1 stands for no feedback pass. The number is not checked here; the renderer compares it
    // with the pass count before use.
    shaderData.feedbackPass = settings.value(QStringLiteral("feedback_pass"), -1).toInt();
    const int passCount = settings.value(QStringLiteral("shaders"), 0).toInt();
    // toInt() gives 0 for text that is no number, so a malformed count ends here too.
    if (passCount < 1) {
        qWarning() << "No shaders defined in preset file:" << path;
        return false;
    }
    if (passCount > MaxPasses) {
        qWarning() << "Preset file asks for" << passCount << "shader passes, more than the" << MaxPasses
                   << "allowed:" << path;
        return false;
    }
    for (int i = 0; i < passCount; ++i) {
        ShaderPass pass;
        // A pass that fails is left out and the others still load. The rest move up: if pass 1 of
        // 0 to 2 fails, pass 2 lands at position 1.
        if (parseShaderPass(settings, pass, i, path))
            shaderData.passes.append(pass);
        else
            qWarning() << "Failed to parse shader pass" << i;
    }
    if (shaderData.passes.isEmpty()) {
        qWarning() << "No valid shader passes found in preset:" << path;
        return false;
    }
    parseShaderTextures(settings, path, shaderData);
    parseShaderParameters(settings, shaderData);
    return true;
}

// Recursion runs through parseShaderPreset, which returns here if the resolved file is a reference
// as well. Each hop adds one to depth, so a preset that refers to itself fails after 16 hops
// instead of recursing without end.
bool EmulatorShaderPreset::handlePresetReference(QSettings& settings, const QString& presetPath,
                                                 const QString& reference, ShaderData& shaderData, int depth)
{
    if (depth >= MaxReferenceDepth) {
        qWarning() << "Maximum reference depth exceeded (" << MaxReferenceDepth << ") for preset:" << presetPath;
        return false;
    }
    const QString resolved = resolveShaderPath(reference, presetPath);
    if (resolved.isEmpty() || !EmulatorUtils::isRegularFileWithin(resolved, EmulatorUtils::MaxShaderFileBytes)) {
        qWarning() << "Cannot resolve reference path:" << reference << "from" << presetPath;
        return false;
    }
    // Must be set before the recursive call: parseShaderParameters of the referenced file uses it
    // to find the raw lines of this one.
    shaderData.presetPath = presetPath;
    return parseShaderPreset(resolved, shaderData, depth + 1);
}

// On false the pass may be partly filled, and the caller discards it.
bool EmulatorShaderPreset::parseShaderPass(QSettings& settings, ShaderPass& pass, int index, const QString& presetPath)
{
    // Puts the pass number into the key: "scale_type%1" with index 3 becomes scale_type3.
    const auto key = [index](const char* format) { return QString::fromLatin1(format).arg(index); };

    QString source = settings.value(key("shader%1")).toString();
    // Applies only if the key came up empty, and only to passes 2 and 3 of this preset; another
    // pass without a source still fails below.
    if (source.isEmpty() && presetPath.contains(QLatin1String("crt-sines.glslp"))) {
        if (index == 2)
            source = QStringLiteral("shaders/crt-consumer/glow_y.glsl");
        else if (index == 3)
            source = QStringLiteral("shaders/crt-sines.glsl");
    }
    if (source.isEmpty()) {
        qWarning() << "Could not find shader path for pass" << index;
        return false;
    }
    // presetPath is the file being parsed here, so a referenced preset's relative paths start from
    // its own folder, not from the referring one's.
    const QString resolved = resolveShaderPath(source, presetPath);
    if (resolved.isEmpty() || !EmulatorUtils::isRegularFileWithin(resolved, EmulatorUtils::MaxShaderFileBytes)) {
        qWarning() << "Cannot resolve shader path:" << source;
        return false;
    }
    pass.path = resolved;

    // A missing key gives an invalid QVariant, which the parse helpers turn into 0, toBool() into
    // false and toInt() into 0. For frameCountMod the renderer reads a value below 1 as no modulo.
    pass.filter = parseLinearFlag(settings.value(key("filter_linear%1")));
    pass.wrapMode = parseWrapMode(settings.value(key("wrap_mode%1")));
    pass.mipmapInput = settings.value(key("mipmap_input%1")).toBool();
    pass.frameCountMod = settings.value(key("frame_count_mod%1")).toInt();
    pass.alias = settings.value(key("alias%1")).toString();

    // The joint key wins over the two per-axis keys, which are then not read at all; the scale
    // below follows the same rule.
    if (settings.contains(key("scale_type%1"))) {
        pass.scaleTypeX = pass.scaleTypeY = parseScaleType(settings.value(key("scale_type%1")));
    } else {
        pass.scaleTypeX = parseScaleType(settings.value(key("scale_type_x%1")));
        pass.scaleTypeY = parseScaleType(settings.value(key("scale_type_y%1")));
    }

    const bool hasScale = settings.contains(key("scale%1"));
    if (hasScale) {
        pass.scaleX = pass.scaleY = settings.value(key("scale%1")).toFloat();
    } else {
        pass.scaleX = settings.value(key("scale_x%1"), 1.0f).toFloat();
        pass.scaleY = settings.value(key("scale_y%1"), 1.0f).toFloat();
    }
    constexpr int absolute = 2;
    // 2 is what parseScaleType returns for "absolute". The size in pixels comes from the same key
    // as the factor: scale_type0 = absolute with scale0 = 320 sets both scaleX and absoluteX to
    // 320.
    if (pass.scaleTypeX == absolute)
        pass.absoluteX = settings.value(hasScale ? key("scale%1") : key("scale_x%1"), 0).toInt();
    if (pass.scaleTypeY == absolute)
        pass.absoluteY = settings.value(hasScale ? key("scale%1") : key("scale_y%1"), 0).toInt();

    pass.floatFramebuffer = settings.value(key("float_framebuffer%1")).toBool() ? 1 : 0;
    pass.srgbFramebuffer = settings.value(key("srgb_framebuffer%1")).toBool() ? 1 : 0;
    return true;
}

// A texture that cannot be found is skipped with a warning and does not fail the preset, so the
// result is true even if none loads.
bool EmulatorShaderPreset::parseShaderTextures(QSettings& settings, const QString& presetPath, ShaderData& shaderData)
{
    for (const QString& name : splitList(settings.value(QStringLiteral("textures")).toString())) {
        QString path = settings.value(name).toString();
        if (path.isEmpty())
            path = findRawValue(presetPath, name);
        if (path.isEmpty()) {
            qWarning() << "Empty texture path for" << name;
            continue;
        }
        const QString resolved = resolveShaderPath(path, presetPath);
        if (resolved.isEmpty()) {
            qWarning() << "Failed to resolve texture path:" << path;
            continue;
        }
        // This test is needed even after a successful resolve, because resolveShaderPath returns
        // absolute and resource paths without looking at the disk.
        if (!EmulatorUtils::isRegularFileWithin(resolved, EmulatorUtils::MaxImageFileBytes)) {
            qWarning() << "Resolved path does not exist:" << resolved;
            continue;
        }
        ShaderTexture texture;
        texture.name = name;
        texture.path = resolved;
        // The options hang on the texture's name: for lut they are lut_linear, lut_mipmap and
        // lut_wrap_mode.
        texture.filter = parseLinearFlag(settings.value(name + QLatin1String("_linear")));
        texture.mipmap = settings.value(name + QLatin1String("_mipmap")).toBool();
        texture.wrapMode = parseWrapMode(settings.value(name + QLatin1String("_wrap_mode")));
        shaderData.textures.append(texture);
    }
    return true;
}

// A value is taken from the settings, then from the raw preset, then from the existing parameter's
// initial value, and last as 0. A name already in the map, such as one listed twice, gets only a
// new value and keeps its range and step.
bool EmulatorShaderPreset::parseShaderParameters(QSettings& settings, ShaderData& shaderData)
{
    QString list = settings.value(QStringLiteral("parameters")).toString();
    if (list.isEmpty())
        list = findRawValue(shaderData.presetPath, QStringLiteral("parameters"));
    const QString& rawFile = shaderData.presetPath;

    // A key of the INI reader first, then the raw line of the preset that holds the reference.
    const auto readFloat = [&](const QString& key, float fallback) {
        if (settings.contains(key))
            return settings.value(key).toFloat();
        return readRawFloat(rawFile, key, fallback);
    };

    for (const QString& name : splitList(list)) {
        const bool existing = shaderData.parameters.contains(name);
        ShaderParameter parameter;
        if (existing) {
            parameter = shaderData.parameters.value(name);
        } else {
            parameter.name = name;
            parameter.description = name;
        }

        bool found = false;
        if (settings.contains(name)) {
            parameter.value = settings.value(name).toFloat();
            found = true;
        } else {
            // isFloat makes the scan pass over quoted text that is no number, so toFloat() below
            // cannot fail.
            const auto raw = scanRawValue(rawFile, name, isFloat);
            if (raw) {
                parameter.value = raw->toFloat();
                found = true;
            }
        }
        if (!found) {
            if (existing) {
                parameter.value = parameter.initial;
            } else {
                parameter.value = 0.0f;
                parameter.initial = 0.0f;
                qWarning() << "Parameter" << name << "not found in shader or preset, using 0.0";
            }
        }

        // Runs after the value is settled, because that value is the fallback for initial. With
        // just glow = 0.5 given, value and initial are 0.5, the range is 0 to 1 and the step 0.1.
        if (!existing) {
            parameter.initial = readFloat(name + QLatin1String("_default"), parameter.value);
            parameter.minimum = readFloat(name + QLatin1String("_min"), 0.0f);
            parameter.maximum = readFloat(name + QLatin1String("_max"), 1.0f);
            parameter.step = readFloat(name + QLatin1String("_step"), 0.1f);
        }
        shaderData.parameters.insert(name, parameter);
    }
    return true;
}

// Candidates run from specific to vague: the preset's folder, the same relative path under the
// shaders folder, the bare file name there, then a search by name through its subfolders. An empty
// result means that none matched.
QString EmulatorShaderPreset::resolveShaderPath(const QString& path, const QString& presetPath)
{
    if (path.isEmpty()) {
        qWarning() << "Empty shader path provided";
        return {};
    }
    const QString p = substituteVariables(path);
    // Resource paths (":"), absolute paths ("/") and drive paths ("C:/") are returned without an
    // existence test, so the caller must check the file.
    if (p.startsWith(QLatin1Char(':')) || p.startsWith(QLatin1Char('/')) || p.contains(QLatin1String(":/")))
        return p;

    QString found = existingAbsolute(QFileInfo(presetPath).absoluteDir().filePath(p));
    const QDir shaders(Paths::getShadersPath());
    if (found.isEmpty())
        found = existingAbsolute(shaders.filePath(p));
    const QString fileName = QFileInfo(p).fileName();
    // For blur/a.glsl this tries a.glsl directly in the shaders folder. Without a folder part it
    // would repeat the look-up just made.
    if (found.isEmpty() && fileName != p)
        found = existingAbsolute(shaders.filePath(fileName));
    if (found.isEmpty()) {
        QStringList matches = findFilesRecursively(shaders.path(), fileName);
        // The name from the text before substitution gets a try as well, which matters when a
        // variable changed the last part of the path.
        if (matches.isEmpty() && fileName != path)
            matches = findFilesRecursively(shaders.path(), QFileInfo(path).fileName());
        // The search is unsorted, so among several files of the same name the folder listing
        // decides which one comes first.
        if (!matches.isEmpty())
            found = matches.first();
    }
    if (found.isEmpty())
        qWarning() << "Failed to resolve shader path:" << path;
    return found;
}

void EmulatorShaderPreset::ensureShadersFolder()
{
    Paths::getShadersPath();
}

std::unique_ptr<QTemporaryFile> EmulatorShaderPreset::preprocessPresetFile(const QString& path)
{
    QByteArray bytes;
    if (!EmulatorUtils::readBoundedFile(path, EmulatorUtils::MaxShaderFileBytes, bytes))
        return nullptr;
    auto copy = std::make_unique<QTemporaryFile>();
    if (!copy->open())
        return nullptr;
    QString text = QString::fromUtf8(bytes);
    QTextStream in(&text, QIODevice::ReadOnly);
    QByteArray stripped;
    QString line;
    while (in.readLineInto(&line)) {
        stripped += stripComment(line).toUtf8();
        stripped += '\n';
    }
    // QSettings opens the copy by name through its own handle, so buffered bytes must reach the
    // file first. A short write counts as failure rather than giving a cut-off preset.
    if (copy->write(stripped) != stripped.size() || !copy->flush())
        return nullptr;
    return copy;
}

// Cuts at the first # outside quotes: `scale0 = 2.0 # note` becomes `scale0 = 2.0`, while "a#b" in
// quotes stays whole. After an unclosed quote, the rest of the line counts as quoted.
QString EmulatorShaderPreset::stripComment(const QString& line)
{
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
        } else if (c == QLatin1Char('#') && !inQuotes) {
            // Kept whole, or findPresetReference would have nothing to find. The directive must
            // start in the first column to be spared.
            if (i == 0 && line.startsWith(QLatin1String("#reference")))
                return line;
            return line.left(i).trimmed();
        }
    }
    return line;
}

// Three results keep a missing or unknown value (0) apart from an explicit false (2).
int EmulatorShaderPreset::parseLinearFlag(const QVariant& value)
{
    const QString text = value.toString().toLower().trimmed();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return 1;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return 2;
    return 0;
}

int EmulatorShaderPreset::parseScaleType(const QVariant& value)
{
    const QString text = value.toString().toLower().trimmed();
    if (text == QLatin1String("viewport") || text == QLatin1String("1"))
        return 1;
    if (text == QLatin1String("absolute") || text == QLatin1String("2"))
        return 2;
    // Covers a missing key and unknown text alike.
    return 0;
}

int EmulatorShaderPreset::parseWrapMode(const QVariant& value)
{
    const QString text = value.toString().toLower().trimmed();
    if (text == QLatin1String("clamp_to_edge") || text == QLatin1String("1"))
        return 1;
    if (text == QLatin1String("repeat") || text == QLatin1String("2"))
        return 2;
    if (text == QLatin1String("mirrored_repeat") || text == QLatin1String("3"))
        return 3;
    return 0;
}

bool EmulatorShaderPreset::findPresetReference(QSettings& settings, QString& reference)
{
    reference = settings.value(QStringLiteral("#reference")).toString();
    if (!reference.isEmpty())
        return true;
    // The quotes are optional and stay out of the capture: `#reference = "base.glslp"` yields
    // base.glslp. fileName() below is the stripped copy, not the preset itself.
    static const QRegularExpression pattern(QStringLiteral("^\\s*#reference\\s*=\\s*\"?([^\"]+)\"?\\s*$"));
    for (const QString& line : readTextLines(settings.fileName())) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch()) {
            reference = match.captured(1);
            return true;
        }
    }
    return false;
}

// Replaces $NAME with the environment variable. With HOME set to /u, "$HOME/a.glsl" becomes
// "/u/a.glsl".
QString EmulatorShaderPreset::substituteVariables(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\$([A-Za-z0-9_]+)"));
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch match = pattern.match(result, from);
        if (!match.hasMatch())
            break;
        const QString value = QString::fromUtf8(qgetenv(match.captured(1).toLocal8Bit().constData()));
        // An unset or empty variable leaves its $NAME in the text; moving past it keeps the loop
        // from matching it forever.
        if (value.isEmpty()) {
            from = match.capturedEnd();
            continue;
        }
        result.replace(match.capturedStart(), match.capturedLength(), value);
        // Continues behind the inserted value, so a $ inside that value is not expanded and cannot
        // cause endless growth.
        from = match.capturedStart() + value.size();
    }
    return result;
}

// An empty result can mean either no matching line or a line with empty quotes.
QString EmulatorShaderPreset::findRawValue(const QString& file, const QString& key)
{
    return scanRawValue(file, key, [](const QString&) { return true; }).value_or(QString());
}

float EmulatorShaderPreset::readRawFloat(const QString& file, const QString& key, float fallback)
{
    const auto raw = scanRawValue(file, key, isFloat);
    return raw ? raw->toFloat() : fallback;
}

QStringList EmulatorShaderPreset::findFilesRecursively(const QString& folder, const QString& fileName)
{
    QSet<QString> visited;
    QStringList found;
    findFilesRecursively(folder, fileName, 0, visited, found);
    return found;
}

void EmulatorShaderPreset::findFilesRecursively(const QString& folder, const QString& fileName, int depth,
                                                QSet<QString>& visited, QStringList& found)
{
    // The canonical path identifies a folder however it was reached, so none is searched twice. It
    // is empty if the folder does not exist, which ends the search quietly.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);
    const QDir dir(folder);
    // The name works as a wildcard filter and, without QDir::CaseSensitive, ignores case.
    for (const QFileInfo& file : dir.entryInfoList({fileName}, QDir::Files, QDir::Unsorted))
        found.append(file.absoluteFilePath());
    // Tested after the files are collected, so files at the deepest allowed level are still found.
    if (depth >= MaxSearchDepth)
        return;
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted))
        findFilesRecursively(sub.absoluteFilePath(), fileName, depth + 1, visited, found);
}
