/*
 * Gives the world a framebuffer to be drawn into and leaves the result in two textures. With more
 * than one sample, drawing goes into multisampled renderbuffers, which Resolve merges into the
 * textures. With one sample it goes into the textures directly, and Resolve has nothing to do.
 */
#include "Engine/Devices/Renderer/SceneTarget.h"

namespace
{
constexpr GLenum LightFormat = GL_RGBA16F;
// Shared by the samples and the texture, because a blit of depth fails between different formats.
constexpr GLenum DepthFormat = GL_DEPTH_COMPONENT24;
} // namespace

FSceneTarget::FSceneTarget(FPixelSize Size, int32 InSamples)
    : Light(Size, LightFormat), Depth(Size, DepthFormat, GL_NEAREST), Samples(InSamples)
{
    glBindFramebuffer(GL_FRAMEBUFFER, LightAndDepth);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Light.Texture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Depth, 0);
    if (Samples > 1)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, Multisampled);
        AttachSamples(LightSamples, GL_COLOR_ATTACHMENT0, LightFormat);
        AttachSamples(DepthSamples, GL_DEPTH_ATTACHMENT, DepthFormat);
    }
}

void FSceneTarget::AttachSamples(const FGlObject& Buffer, GLenum Attachment, GLenum Format) const
{
    glBindRenderbuffer(GL_RENDERBUFFER, Buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, Format, Depth.Size.Width, Depth.Size.Height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, Attachment, GL_RENDERBUFFER, Buffer);
}

void FSceneTarget::BeginDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, Samples > 1 ? Multisampled : LightAndDepth);
    glViewport(0, 0, Depth.Size.Width, Depth.Size.Height);
    // The light is not cleared, so a pixel that nothing covers keeps its old value.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void FSceneTarget::Resolve() const
{
    if (Samples == 1)
        return;

    const auto [Width, Height] = Depth.Size;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, LightAndDepth);
    // A multisampled blit needs rectangles of equal size, and one that includes depth accepts no
    // filter but GL_NEAREST.
    glBlitFramebuffer(0, 0, Width, Height, 0, 0, Width, Height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}
