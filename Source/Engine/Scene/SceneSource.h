#pragma once

class UWorld;
struct FSceneCapture;

// Whatever adds to the pictures of a world.
class FSceneSource
{
public:
    virtual bool IsShown() const = 0;
    virtual void AddToFrame(FSceneCapture& Capture) = 0;

protected:
    ~FSceneSource() = default;
    void AddToScene(const UWorld& World);
    void RemoveFromScene(const UWorld& World);
};

// A kind of component that is in the scene for as long as it is in the world.
template <class TComponent>
class TSceneSource : public TComponent, public FSceneSource
{
public:
    bool IsShown() const final { return this->IsVisible(); }

protected:
    void OnRegister() override
    {
        TComponent::OnRegister();
        AddToScene(*this->GetWorld());
    }
    void OnUnregister() override
    {
        RemoveFromScene(*this->GetWorld());
        TComponent::OnUnregister();
    }
};
