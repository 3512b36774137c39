/*
 * Describes a shader chain as nested values: ShaderData holds the passes in order, the textures,
 * and the parameters by name. Copying a record copies OpenGL object names, not the objects behind
 * them, and no destructor here frees those, so they must be deleted before the last record naming
 * them goes. Object names start at 0, which OpenGL reserves for no object. Locations start at -1,
 * OpenGL's answer for a name it does not find.
 */
#pragma once

#include <QList>
#include <QMap>
#include <QOpenGLFunctions>
#include <QString>

#include <cstdint>

// The records of a loaded shader chain: what the preset reader fills in, the compiler and the framebuffer builder
// complete, and the renderer draws from. Plain data, no OpenGL calls.

struct ShaderPass
{
    QString path;
    int filter = 0;
    int wrapMode = 0;
    int frameCountMod = 0;
    bool mipmapInput = false;
    QString alias;
    int scaleTypeX = 0;
    int scaleTypeY = 0;
    float scaleY = 1.0f;
    float scaleX = 1.0f;
    int absoluteX = 0;
    int absoluteY = 0;
    // One bit wide, so only 0 and 1 fit: storing 2 would keep 0. Convert a parsed number to a yes
    // or no before assigning it.
    std::uint32_t floatFramebuffer : 1 = 0;
    std::uint32_t srgbFramebuffer : 1 = 0;
    GLuint program = 0;
    // OpenGL ignores a uniform set at location -1, but vertex attribute calls take an unsigned
    // index and reject it, so an attribute location has to be tested before use.
    GLint positionLocation = -1;
    GLint texCoordLocation = -1;
    GLint lutTexCoordLocation = -1;
    GLint colorLocation = -1;
    GLint textureLocation = -1;
    GLint mvpLocation = -1;
    GLint frameDirectionLocation = -1;
    GLint frameCountLocation = -1;
    GLint outputSizeLocation = -1;
    GLint textureSizeLocation = -1;
    GLint inputSizeLocation = -1;
    GLint finalViewportSizeLocation = -1;
    GLint rotationLocation = -1;
    GLint originalLocation = -1;
    GLint originalSizeLocation = -1;
    GLint originalTextureSizeLocation = -1;
    GLint frameTimeDeltaLocation = -1;
    GLint originalFpsLocation = -1;
    GLint originalAspectLocation = -1;
    GLint originalAspectRotatedLocation = -1;
    // Entry j: texture, texture size and input size of earlier pass j.
    QList<QList<GLint>> passInputLocations;
    QList<GLint> lookupTextureLocations;
    GLuint framebuffer = 0;
    GLuint framebufferTexture = 0;
    GLuint depthRenderbuffer = 0;
    GLuint feedbackTexture = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    bool framebufferReady = false;
};

struct ShaderTexture
{
    QString name;
    QString path;
    int filter = 0;
    bool mipmap = false;
    int wrapMode = 0;
    GLuint id = 0;
};

struct ShaderParameter
{
    int pass = 0;
    float value = 0.0f;
    float minimum = 0.0f;
    float initial = 0.0f;
    float maximum = 1.0f;
    float step = 0.1f;
    QString name;
    QString description;
};

struct ShaderData
{
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint program = 0;
    GLint positionLocation = -1;
    GLint texCoordLocation = -1;
    GLint lutTexCoordLocation = -1;
    GLint colorLocation = -1;
    GLint textureLocation = -1;
    GLint mvpLocation = -1;
    GLint frameDirectionLocation = -1;
    GLint frameCountLocation = -1;
    GLint outputSizeLocation = -1;
    GLint textureSizeLocation = -1;
    GLint inputSizeLocation = -1;
    GLint finalViewportSizeLocation = -1;
    QString path;
    QString presetPath;
    QList<ShaderPass> passes;
    QList<ShaderTexture> textures;
    // A key holds one parameter, and iteration follows the order of the keys, not the order of
    // insertion.
    QMap<QString, ShaderParameter> parameters;
    // -1 stands for no pass, since indices into passes start at 0.
    int feedbackPass = -1;
    bool framebuffersDirty = false;
};
