#pragma once
// Registration of the timeline module's assets, records and components, and its loader.
namespace Engine {

class AssetDatabase;
class TypeRegistry;

void RegisterTimelineTypes(TypeRegistry& registry);

}  // namespace Engine
