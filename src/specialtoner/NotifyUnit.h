#pragma once
// The plug-in's gateway to the process's notification centre. It stands
// outside the product namespace (the plug-in carries its own), and behaves as
// the panel's: names pass unchanged and every post is synchronous, so the
// pane hears the "ValueChangFinished_%@" names the panel's value store posts.
#include "panes/controls/NotifyUnit.h"

class NotifyUnit : public ComHALVERNV3ORDAK5ProductionPress_Plugin::NotifyUnit {};
