#pragma once

#include "Engine/Devices/Gl.h"

// The light and the depth of the world, before they are developed into a picture.
class FSceneTarget
{
public:
    FSceneTarget(FPixelSize Size, int32 InSamples);

    // With a cleared depth buffer. The textures hold the result after Resolve.
    void BeginDrawing() const;
    void Resolve() const;

    // Drawing into this adds to the resolved light, and may read the depth.
    const FGlTarget Light;
    const FGlTexture Depth;

private:
    void AttachSamples(const FGlObject& Buffer, GLenum Attachment, GLenum Format) const;

    const int32 Samples;
    const FGlObject LightAndDepth{EGlObject::Framebuffer};
    const FGlObject Multisampled{EGlObject::Framebuffer};
    const FGlObject LightSamples{EGlObject::Renderbuffer};
    const FGlObject DepthSamples{EGlObject::Renderbuffer};
};
