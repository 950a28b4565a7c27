#pragma once
// Something set up once before first use (the services layer's managers).

namespace Lumetta {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace Lumetta
