/*
 * Keeps the garage object and its panel in step: Show wakes the object before the panel, and Hide
 * closes the panel before the object goes inactive.
 */
#include "game/skins/Garage.h"

#include "engine/core/GameObject.h"

void Garage::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("garagePanel", garagePanel);
}

void Garage::Awake() { Prepare(); }

void Garage::Prepare() {
    if (garagePanel) garagePanel->Prepare();
    Hide();
}

void Garage::Show() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (garagePanel) garagePanel->Show();
}

void Garage::Hide() {
    if (garagePanel) garagePanel->Hide();
    gameObject()->SetActive(false);
}
