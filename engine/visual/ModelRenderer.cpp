/*
 * Wake hands each root of the model to placeNode, which recurses depth first and returns that
 * subtree's top object. Objects are created unfinished, and finishConstruction runs once per root,
 * after every node below it has its transform and renderer fields set.
 */
#include "engine/visual/ModelRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/visual/MeshRenderer.h"

namespace tiptoe {

namespace {

Object& placeNode(World& world, const ModelAsset& model, const std::shared_ptr<ModelAsset>& shared, int index,
                  Object& parent, const ModelRenderer& look) {
  const ModelNode& node = model.nodes[static_cast<std::size_t>(index)];
  Object& o = world.createUnfinished(node.name, &parent);
  o.setLayer(parent.layer());
  o.setLocalPosition(node.position);
  o.setLocalRotation(node.rotation);
  o.setLocalScale(node.scale);
  // A negative index means no mesh; the object is still made, to carry its children's transforms.
  if (node.mesh >= 0) {
    auto& m = o.addComponent<MeshRenderer>();
    m.shape = PrimitiveShape::Model;
    m.model = shared;
    m.mesh = model.meshes[static_cast<std::size_t>(node.mesh)].name;
    m.color = look.color;
    m.lit = look.lit;
  }
  for (int child : node.children) placeNode(world, model, shared, child, o, look);
  return o;
}

}  // namespace

void ModelRenderer::wake() {
  // Without a model placed stays false, so a later wake can still place the parts.
  if (placed || !model) return;
  placed = true;
  for (int root : model->roots) {
    Object& top = placeNode(world(), *model, model, root, object(), *this);
    world().finishConstruction(top);
  }
}

}  // namespace tiptoe
