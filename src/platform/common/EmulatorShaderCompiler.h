/*
 * Declares the shader-building interface, whose calls hand results back through reference
 * parameters: source text as QString, GL object names as GLuint, and per-pass results in
 * ShaderPass or ShaderData. Calls with a bool result report failure that way, while
 * validateProgram and the two location lookups return nothing.
 */
#pragma once

#include "platform/common/ShaderData.h"

#include <QOpenGLExtraFunctions>
#include <QString>

// Turns the passes of a loaded shader chain into linked programs and looks up the inputs the renderer feeds.
// GUI thread, with the view's context current.
class EmulatorShaderCompiler : public QOpenGLExtraFunctions
{
public:
    // QOpenGLExtraFunctions needs its entry points resolved by initializeOpenGLFunctions() under a
    // current context before its gl calls can be used.
    void initialize();

    bool compileShaderPrograms(ShaderData& shaderData);
    bool compileShaderProgram(ShaderPass& pass, int index, const ShaderData& shaderData);
    bool loadShaderSource(const ShaderPass& pass, int index, QString& vertexSource, QString& fragmentSource,
                          const ShaderData& shaderData);
    QString prepareShaderSource(const QString& stageText, const QString& stageName, const QList<ShaderPass>& passes);
    bool compileAndLinkShaders(const QString& vertexSource, const QString& fragmentSource, int index, GLuint& program,
                               GLuint& vertexShader, GLuint& fragmentShader);
    GLuint compileShader(GLenum type, GLsizei count, const char* const* strings);
    bool linkProgram(GLuint program, int index);
    void validateProgram(GLuint program, int index);
    bool extractParametersFromShader(const QString& path, ShaderData& shaderData, int index);
    bool initShaders(const QString& path, ShaderData& shaderData);
    bool initializeVertexBuffers(ShaderData& shaderData);
    QString getGLSLVersion();
    void getShaderLocations(ShaderPass& pass);
    void getPassInputLocations(ShaderData& shaderData);

    // One pointer shared by all instances; it needs a single definition outside the class.
    static const char* const DefaultVertexShader;

private:
    void bindAttributeLocations(GLuint program);
};
