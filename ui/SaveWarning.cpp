/*
 * Polls the store every frame and touches the label only on change.
 */
#include "ui/SaveWarning.h"

#include "engine/scene/World.h"

namespace rt {

void SaveWarning::Update() {
    const bool show = !world().Store().SavingWorks();
    if (label && label->ActiveSelf() != show) label->SetActive(show);
}

}  // namespace rt
