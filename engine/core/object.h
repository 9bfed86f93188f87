#pragma once
// A scene object: a name, one tag, a layer, an active flag, a place in the hierarchy, a transform
// and its components. The scene owns every object; parents and children are plain pointers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class Scene;

class Object {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Scene& GetScene() const { return *scene_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Hierarchy.
    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // Moves the object under a new parent (nullptr: a root). keepWorld keeps where it is in the world.
    void SetParent(Object* parent, bool keepWorld = true);
    // Walks children by name: "Pause/Background/_Pause". Names may hold spaces and parentheses.
    Object* Find(std::string_view path) const;
    bool IsChildOf(const Object& ancestor) const;
    // "Parent/Child/Name" from the root, for messages and the state dump.
    std::string Path() const;

    // Transform, local to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerDeg(Vec3 euler) { SetLocalRotation(EulerDeg(euler.x, euler.y, euler.z)); }

    // Transform in the world.
    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat r);
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3(0, 1, 0));

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // First T on this object or any descendant (inactive ones too).
    template <class T>
    T* GetInChildren() const {
        if (T* t = Get<T>()) return t;
        for (Object* child : children_)
            if (T* t = child->GetInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Object* child : children_) child->GetAllInChildren<T>(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void MarkDirty();
    void RefreshActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;

    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
};

}  // namespace ll
