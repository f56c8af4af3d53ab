#pragma once

/// Registers the advertising component types that data may name.
void registerAdsTypes();
