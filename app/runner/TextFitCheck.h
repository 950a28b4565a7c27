#pragma once
// Every UI text of a scene or template must fit its box at its font size in
// every language it can show: the translations of its language key (English,
// Japanese, Chinese), or its own text when it has no key. A text that wraps
// may take more lines, but no line may be cut off and no line may run past
// the box. Boxes are measured on the reference 1080 x 1920 screen.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

// Appends one error per text that does not fit, naming the file, the
// object's path, the language and the sizes. `root` is a template's root
// (laid out under a full-screen canvas when it has no canvas of its own), or
// null to check every root of the loaded scene.
void CheckTextFit(const std::string& file, engine::GameObject* root, std::vector<std::string>& errors);

}  // namespace app
