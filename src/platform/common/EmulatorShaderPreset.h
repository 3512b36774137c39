#pragma once

#include "platform/common/ShaderData.h"

#include <QOpenGLExtraFunctions>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>

#include <memory>

// Reads a ".glslp" preset into the shader data: its passes, lookup textures and parameters.
class EmulatorShaderPreset : public QOpenGLExtraFunctions
{
public:
    static constexpr int MaxReferenceDepth = 16;
    // The recursive search of the user's shaders folder follows no folder link and stops this deep.
    static constexpr int MaxSearchDepth = 8;
    // More passes than any published preset uses: a larger count is refused before any pass is read.
    static constexpr int MaxPasses = 64;

    bool loadShaderPreset(const QString& path, ShaderData& shaderData);
    bool parseShaderPreset(const QString& path, ShaderData& shaderData, int depth);
    bool handlePresetReference(QSettings& settings, const QString& presetPath, const QString& reference,
                               ShaderData& shaderData, int depth);
    bool parseShaderPass(QSettings& settings, ShaderPass& pass, int index, const QString& presetPath);
    bool parseShaderTextures(QSettings& settings, const QString& presetPath, ShaderData& shaderData);
    bool parseShaderParameters(QSettings& settings, ShaderData& shaderData);

    static QString resolveShaderPath(const QString& path, const QString& presetPath);
    static void ensureShadersFolder();

    static std::unique_ptr<QTemporaryFile> preprocessPresetFile(const QString& path);
    static QString stripComment(const QString& line);
    static int parseLinearFlag(const QVariant& value);
    static int parseScaleType(const QVariant& value);
    static int parseWrapMode(const QVariant& value);
    static bool findPresetReference(QSettings& settings, QString& reference);
    static QString substituteVariables(const QString& text);
    static QString findRawValue(const QString& file, const QString& key);
    static float readRawFloat(const QString& file, const QString& key, float fallback);
    static QStringList findFilesRecursively(const QString& folder, const QString& fileName);

private:
    static void findFilesRecursively(const QString& folder, const QString& fileName, int depth, QSet<QString>& visited,
                                     QStringList& found);
};
