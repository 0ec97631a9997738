#pragma once
// The sample product's window layouts, relative to the source folder.
#define PPDE_DETAILED_UI "product/ProductionPressPDE/Resources/DetailedSettings.ui"
#define PPDE_ABOUT_UI "product/ProductionPressPDE/Resources/About.ui"
