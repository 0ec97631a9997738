#pragma once
// Symbols are hidden by default; what libppdekit offers to the bundles, the
// host and the tools is marked with PPDE_EXPORT.
#define PPDE_EXPORT __attribute__((visibility("default")))
