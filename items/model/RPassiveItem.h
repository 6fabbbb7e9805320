#pragma once

#include "items/model/RItem.h"

namespace Ruvan {

// The class of passive items. The hero keeps the passive items it owns as ids, so nothing makes
// one; it adds nothing to the item base.
class RPassiveItem : public RItem {};

}  // namespace Ruvan
