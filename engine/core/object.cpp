/*
 * Keeps an object's place in the hierarchy and its transform consistent. Local position, rotation
 * and scale are what is stored; the world matrix is a cache that the setters mark dirty down the
 * tree and LocalToWorld() rebuilds on demand through the parents. Active state is instead pushed
 * down at once, and each change is reported to the scene, which runs the component callbacks.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace ll {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
Object::~Object() = default;

void Object::Attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->OnComponentAdded(ref);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops at an object whose effective state stays the same, since nothing below it can change
// either. The scene hears of a parent before its children.
void Object::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->OnActiveChanged(*this, now);
    for (Object* child : children_) child->RefreshActive(now);
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    // The scene finds the list to leave through parent_, so this comes before the reassignment;
    // the world pose above also had to be read under the old parent.
    scene_->DetachFromParent(*this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        scene_->roots_.push_back(this);
    // Only position and rotation are kept; the local scale is untouched, so the size can change.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    MarkDirty();
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

// Follows the first living child of each name and never backtracks. An empty path gives nullptr,
// and "A/" gives A.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* child : at->children_)
            if (!child->destroyed_ && child->name_ == part) {
                next = child;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void Object::MarkDirty() {
    if (worldDirty_) return;  // children are dirty already
    worldDirty_ = true;
    for (Object* child : children_) child->MarkDirty();
}

void Object::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Object::SetLocalRotation(Quat r) {
    localRotation_ = glm::normalize(r);
    MarkDirty();
}

void Object::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Object::LocalToWorld() const {
    if (worldDirty_) {
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        // Asking the parent first means a clean object has only clean ancestors, which is what
        // lets MarkDirty() stop early. With a parent at x = 5 scaled by 2, a local x of 1 lands at
        // 7.
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Object::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Object::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Object::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Object::SetRotation(Quat r) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}

void Object::LookAt(Vec3 worldTarget, Vec3 up) { SetRotation(LookRotation(worldTarget - Position(), up)); }

}  // namespace ll
