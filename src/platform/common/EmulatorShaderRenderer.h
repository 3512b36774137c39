/*
 * Declares the state and entry points for drawing one game frame through a chain of shader passes,
 * or through a single fallback pass. Vendor detection can adjust a group of limits and switches,
 * which start from the defaults below and are read back through the inline getters. Across frames
 * the object also holds the frame counter, the rewind and origin settings, and a record of GL
 * state such as the active texture unit and uniform values. That record describes one context and
 * its program names, so forgetProgram belongs with the deletion of a program.
 */
#pragma once

#include "platform/common/ShaderData.h"

#include <QHash>
#include <QMatrix4x4>
#include <QOpenGLExtraFunctions>
#include <QPair>
#include <QString>

#include <array>

// A forward declaration is enough because the class stores a pointer to the thread.
class QThread;

// Draws the game through the passes of the loaded chain and keeps the GPU vendor's adaptation values.
// GUI thread, with the view's context current.
class EmulatorShaderRenderer : public QOpenGLExtraFunctions
{
public:
    EmulatorShaderRenderer();
    ~EmulatorShaderRenderer();

    // A copy would hold the same texture name and the same cached GL state, and neither object
    // would see changes made through the other.
    EmulatorShaderRenderer(const EmulatorShaderRenderer&) = delete;
    EmulatorShaderRenderer& operator=(const EmulatorShaderRenderer&) = delete;

    void initialize();
    void detectGPUVendor();
    // Runs the vendor decision on given driver texts; detectGPUVendor feeds it the current context's.
    void detectGPUVendor(const QString& vendor, const QString& renderer, const QString& version);
    void configureAmdGpu();
    void configureIntelGpu(const QString& version);
    void configureNvidiaGpu();
    void createDummyTexture();
    void checkThreadAffinity() const;

    bool useTextureStorage() const { return m_useTextureStorage; }
    bool unbindBeforeAttach() const { return m_unbindBeforeAttach; }
    int maxPassTextureSize() const { return m_maxPassTextureSize; }
    int maxPasses() const { return m_maxPasses; }
    bool roundPassSizes() const { return m_roundPassSizes; }
    bool forceLinearFilter() const { return m_forceLinearFilter; }
    bool forcePowerOfTwo() const { return m_forcePowerOfTwo; }
    bool isAmd() const { return m_isAmd; }
    bool isIntel() const { return m_isIntel; }
    bool isNvidia() const { return m_isNvidia; }
    bool isMesa() const { return m_isMesa; }
    GLuint dummyTexture() const { return m_dummyTexture; }

    void renderShaderPasses(ShaderData& shaderData, GLuint texture, GLuint frameWidth, GLuint frameHeight,
                            GLint textureWidth, GLint textureHeight, GLint viewportX, GLint viewportY,
                            GLsizei viewportWidth, GLsizei viewportHeight);
    void renderFallbackPass(const ShaderData& shaderData, GLuint texture, GLuint frameWidth, GLuint frameHeight,
                            GLint textureWidth, GLint textureHeight, GLint viewportX, GLint viewportY,
                            GLsizei viewportWidth, GLsizei viewportHeight);
    void refreshVertexData(ShaderData& shaderData, GLuint frameWidth, GLuint frameHeight, GLint textureWidth,
                           GLint textureHeight);

    void incrementFrameCount();
    // Takes the value as it is, negative numbers included.
    void setFrameCount(int count) { m_frameCount = count; }
    int frameCount() const { return m_frameCount; }
    void setBottomLeftOrigin(bool bottomLeft) { m_bottomLeftOrigin = bottomLeft; }
    bool bottomLeftOrigin() const { return m_bottomLeftOrigin; }
    void resetWarnings() { m_warningShown = false; }
    // The fallback pass runs its frame direction backwards while the game rewinds.
    void setRewinding(bool rewinding) { m_rewinding = rewinding; }
    bool rewinding() const { return m_rewinding; }

    std::array<float, 16> buildQuadVertices(float scaleX, float scaleY) const;
    bool activateTextureUnit(GLenum unit);
    bool setUniform1iCached(GLuint program, GLint location, int value);
    bool setUniform1fCached(GLuint program, GLint location, float value);
    bool setUniform2fCached(GLuint program, GLint location, float x, float y);
    void applyShaderParameters(GLuint program, const QMap<QString, ShaderParameter>& parameters, int passIndex);
    void setStandardUniforms(GLuint program, GLint frameCountLocation, GLint frameDirectionLocation,
                             GLint inputSizeLocation, GLint outputSizeLocation, GLint textureSizeLocation,
                             GLint finalViewportSizeLocation, GLint mvpLocation, GLuint frameWidth, GLuint frameHeight,
                             GLint textureWidth, GLint textureHeight, GLsizei viewportWidth, GLsizei viewportHeight);
    // A deleted program's name may come back for a new program, whose values the caches must not suppress.
    void forgetProgram(GLuint program);

private:
    using UniformKey = QPair<GLuint, GLint>;

    // Holds four pointers and copies no text, so the strings must outlive the struct; string
    // literals do.
    struct AttributeSteps
    {
        const char* enablePosition;
        const char* positionPointer;
        const char* enableTexCoord;
        const char* texCoordPointer;
    };

    // The arguments of one renderShaderPasses call.
    struct FrameGeometry
    {
        GLuint texture;
        // Frame sizes are unsigned and texture sizes signed. Comparing the two converts the signed
        // side, so a texture size of -1 would count as 4294967295.
        GLuint frameWidth;
        GLuint frameHeight;
        GLint textureWidth;
        GLint textureHeight;
        GLint viewportX;
        GLint viewportY;
        GLsizei viewportWidth;
        GLsizei viewportHeight;
        // Carried as a name because under Qt the default target need not be 0: a QOpenGLWidget
        // draws into a framebuffer object of its own.
        GLuint defaultFramebuffer;
    };

    bool passWarning();
    QList<int> choosePasses(const QList<ShaderPass>& passes);
    // False when the pass has no framebuffer to draw into.
    bool bindPassTarget(const ShaderData& shaderData, const ShaderPass& pass, bool finalPass, float scaleX,
                        float scaleY, const FrameGeometry& frame);
    void bindPassInputs(const ShaderData& shaderData, int passIndex, GLuint inputTexture, const FrameGeometry& frame);
    // False when the pass's program is not linked and nothing was drawn.
    bool drawPass(const ShaderData& shaderData, int passIndex, bool finalPass, const FrameGeometry& frame);
    void restoreAfterPasses(ShaderData& shaderData, const FrameGeometry& frame);
    void setAttributePointers(const ShaderData& shaderData, const AttributeSteps& steps);
    void uploadQuad(const ShaderData& shaderData, const std::array<float, 16>& vertices, bool finalPass);

    QThread* m_ownerThread = nullptr;
    QString m_gpuVendor;
    QString m_gpuRenderer;
    // Separate flags rather than one enum value, so Mesa can be true together with a vendor: it is
    // a driver stack that runs on AMD and Intel hardware alike.
    bool m_isAmd = false;
    bool m_isIntel = false;
    bool m_isNvidia = false;
    bool m_isMesa = false;
    // GL does not hand out 0 as a texture name, so 0 can mean that no texture exists yet.
    GLuint m_dummyTexture = 0;
    // From here to m_forcePowerOfTwo, the initial values are what the getters report until vendor
    // configuration changes them.
    bool m_useTextureStorage = true;
    bool m_unbindBeforeAttach = false;
    int m_maxPassTextureSize = 4096;
    int m_maxPasses = 16;
    bool m_roundPassSizes = false;
    bool m_forceLinearFilter = false;
    bool m_forcePowerOfTwo = false;

    int m_frameCount = 0;
    bool m_bottomLeftOrigin = false;
    bool m_rewinding = false;
    bool m_warningShown = false;
    bool m_srgbEnabled = false;
    // Zero matches no real unit, since GL_TEXTURE0 is 0x84C0, so the first unit asked for differs
    // from the stored one.
    GLenum m_activeTextureUnit = 0;
    // Keyed by program and location because locations are numbered per program: location 3 of
    // program 5 and location 3 of program 8 are different uniforms. The value is 32 bits wide, the
    // size of an int as well as a float.
    QHash<UniformKey, quint32> m_scalarUniformCache;
    QHash<UniformKey, QPair<float, float>> m_vec2UniformCache;
    // QOpenGLExtraFunctions needs initializeOpenGLFunctions with a current context before its
    // members may be called.
    bool m_functionsResolved = false;
};
