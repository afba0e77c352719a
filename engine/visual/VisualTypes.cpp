/*
 * Describes the visual components to the type registry. Each registerType call pairs a type name
 * with a lambda that binds field names to member pointers through a TypeBuilder. MeshRenderer also
 * installs a validator for rules that span several fields, which the single bindings cannot
 * express. The strings are independent of the C++ identifiers, so renaming a member leaves its
 * registered name as it was.
 */
#include "engine/core/TypeBuilder.h"
#include "engine/visual/DirectionalLight.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ModelRenderer.h"
#include "engine/visual/RenderSettings.h"

namespace tiptoe {

void registerVisualTypes(TypeRegistry& registry) {
  registerType<MeshRenderer>(registry, "MeshRenderer", [](TypeBuilder<MeshRenderer>& t) {
    t.field("shape", &MeshRenderer::shape);
    t.field("size", &MeshRenderer::size);
    t.field("color", &MeshRenderer::color);
    t.field("texture", &MeshRenderer::texture);
    t.field("textureTiling", &MeshRenderer::textureTiling);
    t.field("lit", &MeshRenderer::lit);
    t.field("model", &MeshRenderer::model);
    t.field("mesh", &MeshRenderer::mesh);
    t.field("material", &MeshRenderer::material);
    t.field("topMaterial", &MeshRenderer::topMaterial);
    t.field("bottomMaterial", &MeshRenderer::bottomMaterial);
    t.field("highlight", &MeshRenderer::highlight);
    // Collects every problem instead of stopping at the first; an empty list means the component
    // passed.
    t.validate([](const MeshRenderer& m) {
      std::vector<std::string> problems;
      // The negated test also reports a NaN component, which a plain "less than zero" would let
      // through. Zero is accepted.
      if (!(m.size.x >= 0.0f && m.size.y >= 0.0f && m.size.z >= 0.0f)) problems.push_back("size must not be negative");
      if (m.shape == PrimitiveShape::Model) {
        if (!m.model) {
          problems.push_back("shape \"Model\" needs a model");
        } else if (m.model->findMesh(m.mesh) < 0) {
          problems.push_back("model " + m.model->path() + " has no mesh \"" + m.mesh + "\"");
        }
      }
      // One material in any of the three slots is enough to require a box.
      if ((m.material || m.topMaterial || m.bottomMaterial) && m.shape != PrimitiveShape::Box) {
        problems.push_back("materials are laid on boxes only");
      }
      return problems;
    });
  });
  registerType<ModelRenderer>(registry, "ModelRenderer", [](TypeBuilder<ModelRenderer>& t) {
    t.field("model", &ModelRenderer::model, FieldFlag::Required);
    t.field("color", &ModelRenderer::color);
    t.field("lit", &ModelRenderer::lit);
    // Bound as state, apart from the fields above, because wake sets it as the parts are placed.
    t.state("placed", &ModelRenderer::placed);
  });
  registerType<DirectionalLight>(registry, "DirectionalLight", [](TypeBuilder<DirectionalLight>& t) {
    t.field("color", &DirectionalLight::color);
    t.field("intensity", &DirectionalLight::intensity);
  });
  registerType<RenderSettings>(registry, "RenderSettings", [](TypeBuilder<RenderSettings>& t) {
    t.field("ambientColor", &RenderSettings::ambientColor);
    t.field("fogMode", &RenderSettings::fogMode);
    t.field("fogColor", &RenderSettings::fogColor);
    t.field("fogStart", &RenderSettings::fogStart);
    t.field("fogEnd", &RenderSettings::fogEnd);
    t.field("fogDensity", &RenderSettings::fogDensity);
    t.field("skyColor", &RenderSettings::skyColor);
    t.field("horizonColor", &RenderSettings::horizonColor);
  });
}

}  // namespace tiptoe
