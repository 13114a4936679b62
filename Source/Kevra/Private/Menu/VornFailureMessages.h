#pragma once

#include "Player/VornPendingMenuMessage.h"

#include <string>

class FEngine;
struct FNetFailure;
struct FURL;

// The first failure is the one that explains; only a version mismatch replaces it.
namespace VornMenu
{
void InstallNetworkFailureHandlers(FEngine& Engine);
void OnNetworkFailure(const FNetFailure& Failure, const FURL& Url);
void OnTravelFailure(const std::string& Error);
} // namespace VornMenu
