#pragma once

#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/Actor.h"

// A mesh that is only there to be seen: it neither collides nor casts a shadow, and has its own material instance.
inline UStaticMeshComponent* CreateWeatherProp(AActor& Owner, const FName& Name, const UStaticMesh& Mesh,
                                               const UMaterial* Material = nullptr)
{
    UStaticMeshComponent* Prop = Owner.CreateComponent<UStaticMeshComponent>(Name);
    Prop->SetCollisionEnabled(false);
    Prop->SetCastShadow(false);
    Prop->SetStaticMesh(&Mesh);
    Prop->CreateDynamicMaterialInstance(0, Material);
    return Prop;
}
