/*
 * Registers the loader that turns a path into an AudioClip, and the AudioSource component under
 * its name.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"

namespace eng {

void registerAudioTypes() {
    Fields::setLoader<AudioClip>([](std::string_view path, std::string& error) -> std::shared_ptr<void> {
        return AudioClip::load(path, error);
    });
    Registry::add<AudioSource>("AudioSource");
}

}  // namespace eng
