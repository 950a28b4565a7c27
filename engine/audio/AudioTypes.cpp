/*
 * Sets up audio loading and lookup in one call: file loaders first, then the clip, source and
 * listener types in the registry.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void engine::AudioTypes::Register() {
    // Resource loaders by file extension.
    engine::AudioClip::RegisterLoaders();
    engine::TypeRegistry::Register<engine::AudioClip>();
    engine::TypeRegistry::Register<engine::AudioSource>();
    engine::TypeRegistry::Register<engine::AudioListener>();
}
