#pragma once
// Every class of the system lives under one product namespace, because the
// plug-ins of several drivers share one print-dialog process.
namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {}
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
