#pragma once

#include "platform/common/EmulatorShader.h"

#include <QOpenGLExtraFunctions>
#include <QString>

// Turns the passes of a loaded shader chain into linked programs and looks up the inputs the renderer feeds.
// GUI thread, with the view's context current.
class EmulatorShaderCompiler : public QOpenGLExtraFunctions
{
public:
    void initialize();

    bool compileShaderPrograms(EmulatorShader::ShaderData& shaderData);
    bool compileShaderProgram(EmulatorShader::Pass& pass, int index, const EmulatorShader::ShaderData& shaderData);
    bool loadShaderSource(const EmulatorShader::Pass& pass, int index, QString& vertexSource, QString& fragmentSource,
                          const EmulatorShader::ShaderData& shaderData);
    QString prepareShaderSource(const QString& stageText, const QString& stageName,
                                const QList<EmulatorShader::Pass>& passes);
    bool compileAndLinkShaders(const QString& vertexSource, const QString& fragmentSource, int index, GLuint& program,
                               GLuint& vertexShader, GLuint& fragmentShader);
    GLuint compileShader(GLenum type, GLsizei count, const char* const* strings);
    bool linkProgram(GLuint program, int index);
    void validateProgram(GLuint program, int index);
    bool extractParametersFromShader(const QString& path, EmulatorShader::ShaderData& shaderData, int index);
    bool initShaders(const QString& path, EmulatorShader::ShaderData& shaderData);
    bool initializeVertexBuffers(EmulatorShader::ShaderData& shaderData);
    QString getGLSLVersion();
    void getShaderLocations(EmulatorShader::Pass& pass);
    void getPassInputLocations(EmulatorShader::ShaderData& shaderData);

    static const char* const DefaultVertexShader;

private:
    void bindAttributeLocations(GLuint program);
};
