#pragma once
// The developer tools' described types: the boot component and the overlay's
// resource asset.
namespace Engine {
class TypeRegistry;
}

void RegisterDevtoolsTypes(Engine::TypeRegistry& registry);
