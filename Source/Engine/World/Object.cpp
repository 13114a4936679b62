/*
 * Gives each object a life record with a serial from 1 up, and marks it dead on destruction.
 */
#include "Engine/World/Object.h"

UObject::UObject()
{
    static uint64 LastSerial = 0;
    Life = std::make_shared<FObjectLife>(FObjectLife{++LastSerial});
}

UObject::~UObject()
{
    MarkDead();
}
