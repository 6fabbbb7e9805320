/*
 * Passes a changed key and its direction to the store's shared action, unless that is empty.
 */
#include "framework/save/RData.h"

#include "framework/data/RDataSaver.h"

namespace Ruvan {

void RaiseDataChanged(DataKeyEnum key, bool increased, bool boardcastChange) {
    if (boardcastChange && !RDataSaver::DataChangedAction().Empty())
        RDataSaver::DataChangedAction().Invoke(key, increased);
}

}  // namespace Ruvan
