/*
 * Checks model files and the mesh renderers that refer to them, adding each problem to a shared
 * Diagnostics instead of stopping at the first. CheckModels reads every model into a map by name
 * and checks the textures of those that could be read. It then passes the map to CheckRenderers,
 * which looks up each renderer's model and part and checks the renderer's own materials. The map
 * must be complete before that second pass, since a renderer may name any model.
 */
#include "platform/io/model_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "platform/reflect/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_file.h"
#include "platform/render/texture_library.h"
#include "platform/render/texture_names.h"

namespace gw {

namespace {

const FieldDesc* FindField(const ComponentDesc& component, std::string_view name) {
    for (const FieldDesc& field : component.fields) {
        if (field.field && field.field->name == name) return &field;
    }
    return nullptr;
}

// An absent field, or one whose value is not a string, gives an empty string, so callers treat
// both as not set.
std::string StringOf(const FieldDesc* field) {
    const std::string* text = field ? field->value.plain.As<std::string>() : nullptr;
    return text ? *text : std::string();
}

/// A renderer's own materials name generated textures or texture files, as model materials do;
/// a file's header (signature and size) is read.
void CheckTextures(const std::filesystem::path& assetsDir, const FieldDesc* materials,
                   Diagnostics& diagnostics) {
    const ValueArray* list = materials ? materials->value.plain.As<ValueArray>() : nullptr;
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const ValueRecord* record = (*list)[i].As<ValueRecord>();
        for (const auto& [name, value] : record ? *record : ValueRecord{}) {
            const std::string* texture = value.As<std::string>();
            if (name != "texture" || !texture) continue;
            std::string problem = TextureLibrary::Problem(*texture, assetsDir);
            if (problem.empty()) continue;
            // The path is extended down to the faulty value: a list at "/objects/2/materials" with
            // a bad second entry is reported at "/objects/2/materials/1/texture".
            diagnostics.Add(materials->file ? *materials->file : std::string("?"),
                            materials->jsonPath + "/" + std::to_string(i) + "/texture", std::move(problem));
        }
    }
}

void CheckRenderers(const std::filesystem::path& assetsDir, const SceneDescription& description,
                    const std::map<std::string, std::optional<ModelDescription>>& models,
                    Diagnostics& diagnostics) {
    const TypeInfo* rendererType = TypeRegistry::Get().Find<MeshRenderer>();
    for (const ObjectDesc& object : description.objects) {
        for (const ComponentDesc& component : object.components) {
            // Types derived from MeshRenderer are checked too; when MeshRenderer itself is not
            // registered, every component is skipped.
            if (!rendererType || !component.type || !component.type->IsA(*rendererType)) continue;
            const FieldDesc* modelField = FindField(component, "model");
            const FieldDesc* partField = FindField(component, "part");
            const std::string model = StringOf(modelField), part = StringOf(partField);
            // `field` must not be null. Each call follows a test that the field's string is not
            // empty, which StringOf can only return for a field that exists.
            auto error = [&](const FieldDesc* field, std::string message) {
                diagnostics.Add(field->file ? *field->file : std::string("?"), field->jsonPath,
                                std::move(message));
            };
            // Done before the model is looked at, because the branches below leave early and a
            // renderer with no model or an unknown one still needs its materials checked.
            CheckTextures(assetsDir, FindField(component, "materials"), diagnostics);
            if (model.empty()) {
                if (!part.empty()) error(partField, "part \"" + part + "\" without a model");
                continue;
            }
            const auto found = models.find(model);
            if (found == models.end()) {
                error(modelField, "unknown model \"" + model + "\" (no models/" + model + ".json)");
                continue;
            }
            // A model whose file exists but could not be read is in the map without a value; its
            // parts are unknown, so the part name is not judged.
            if (!part.empty() && found->second && found->second->FindPart(part) < 0)
                error(partField, "model \"" + model + "\" has no part \"" + part + "\"");
        }
    }
}

}  // namespace

std::vector<std::string> JsonFilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms report through `ec` instead of throwing, so a folder that cannot be
    // opened ends the loop at once and leaves the list empty.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            names.push_back(it->path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the order of reported errors the same from run
    // to run.
    std::sort(names.begin(), names.end());
    return names;
}

void CheckModels(const std::filesystem::path& assetsDir, const std::vector<SceneDescription>& scenes,
                 Diagnostics& diagnostics) {
    std::map<std::string, std::optional<ModelDescription>> models;
    ModelFile modelFile(assetsDir, diagnostics);
    for (const std::string& name : JsonFilesIn(assetsDir / "models")) {
        // The name is stored even when Read returns nothing, so renderers using a broken model do
        // not also get an "unknown model" error.
        models[name] = modelFile.Read(name);
        if (!models[name]) continue;
        // The model's texture files exist (Read checked that); here their headers are read too.
        const ModelDescription& model = *models[name];
        for (std::size_t i = 0; i < model.materials.size() && i < model.materialNames.size(); ++i) {
            const std::string& texture = model.materials[i].texture;
            // A texture that is not available is left to the errors of Read, so it is not reported
            // a second time here.
            if (!IsTextureAvailable(texture, assetsDir)) continue;
            if (std::string problem = TextureLibrary::Problem(texture, assetsDir); !problem.empty())
                diagnostics.Add(ModelFile::DisplayName(assetsDir, name),
                                "/materials/" + model.materialNames[i] + "/texture", std::move(problem));
        }
    }
    for (const SceneDescription& scene : scenes) CheckRenderers(assetsDir, scene, models, diagnostics);
}

}  // namespace gw
