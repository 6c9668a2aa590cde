// The gesture recognizers of views. UIView's layout has no room for them,
// so they are kept beside the view, as associated objects would be, and
// dropped when the view is deallocated.
#include <UIKit/UIGestureRecognizer.h>

#include <Foundation/NSArray.h>
#include <Foundation/deferred_send.h>
#include <Foundation/instances.h>
#include <UIKit/UIView.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>
#include <unordered_map>

namespace {

using Recognizers = std::vector<objc::Strong<UIGestureRecognizer>>;

// The table is allocated once and never destroyed. Keys are raw view pointers, and an entry exists
// only while its view holds at least one recognizer.
std::unordered_map<const UIView*, Recognizers>& recognizersByView() {
    static auto* const table = new std::unordered_map<const UIView*, Recognizers>();
    return *table;
}

// Gives null for nil or any object that is not a kind of UIGestureRecognizer, so the methods below
// ignore such arguments.
UIGestureRecognizer* asRecognizer(id object) {
    return objc_isKindOfClass(object, UIGestureRecognizer::cls()) ? static_cast<UIGestureRecognizer*>(object) : nullptr;
}

void removeGestureRecognizer(UIView* self, SEL, id object) {
    UIGestureRecognizer* recognizer = asRecognizer(object);
    auto found = recognizersByView().find(self);
    if (!recognizer || found == recognizersByView().end()) return;
    // The strong handle keeps the recognizer alive while the vector's reference to it is erased,
    // and it is also the value std::erase compares against.
    objc::Strong<UIGestureRecognizer> keepAlive(recognizer);
    std::erase(found->second, keepAlive);
    // Dropping the empty entry makes gestureRecognizers return nil again for a view with none.
    if (found->second.empty()) recognizersByView().erase(found);
    // The recognizer's view is cleared only if it still points here, so removing it from a view it
    // does not belong to leaves its real attachment alone.
    if (recognizer->view.get() == self) recognizer->view = nil;
}

void addGestureRecognizer(UIView* self, SEL, id object) {
    UIGestureRecognizer* recognizer = asRecognizer(object);
    if (!recognizer) return;
    objc::Strong<UIGestureRecognizer> keepAlive(recognizer);
    // A recognizer belongs to one view at a time, so adding it elsewhere first detaches it from
    // its previous view. Adding it again to the same view removes it and appends it again, which
    // moves it to the end instead of listing it twice.
    if (UIView* previous = recognizer->view.get()) removeGestureRecognizer(previous, nullptr, recognizer);
    recognizersByView()[self].push_back(keepAlive);
    recognizer->view = self;
}

NSArray* gestureRecognizers(UIView* self, SEL) {
    auto found = recognizersByView().find(self);
    if (found == recognizersByView().end()) return nil;
    // The array is a fresh snapshot, so later adds or removals do not change an array already
    // handed out.
    objc::Strong<NSArray> array = NSArrayWithObjects({});
    array->objects.assign(found->second.begin(), found->second.end());
    return Foundation::autoreleased(std::move(array));
}

// UIView's dealloc as it was before addGestureRecognizerMethods replaced it;
// deallocDroppingRecognizers calls through it.
IMP inheritedDealloc = nullptr;

void deallocDroppingRecognizers(UIView* self, SEL sel) {
    auto found = recognizersByView().find(self);
    if (found != recognizersByView().end()) {
        // The recognizers are moved out before the entry is erased and are released only when
        // `dropped` goes out of scope, so anything their release runs finds the entry already
        // gone.
        Recognizers dropped = std::move(found->second);
        recognizersByView().erase(found);
    }
    reinterpret_cast<void (*)(id, SEL)>(inheritedDealloc)(self, sel);
}

}  // namespace

namespace UIKit {

void addGestureRecognizerMethods() {
    Class view = UIView::cls();
    // Returning early when the methods exist keeps a second call from capturing the replacement as
    // the inherited dealloc, which would make dealloc call itself.
    if (class_getInstanceMethod(view, "gestureRecognizers"_sel)) return;
    class_addMethod(view, "addGestureRecognizer:"_sel, reinterpret_cast<IMP>(&addGestureRecognizer),
                    objc::methodEncoding<decltype(&addGestureRecognizer)>());
    class_addMethod(view, "removeGestureRecognizer:"_sel, reinterpret_cast<IMP>(&removeGestureRecognizer),
                    objc::methodEncoding<decltype(&removeGestureRecognizer)>());
    class_addMethod(view, "gestureRecognizers"_sel, reinterpret_cast<IMP>(&gestureRecognizers),
                    objc::methodEncoding<decltype(&gestureRecognizers)>());
    inheritedDealloc = class_getMethodImplementation(view, "dealloc"_sel);
    class_replaceMethod(view, "dealloc"_sel, reinterpret_cast<IMP>(&deallocDroppingRecognizers),
                        objc::methodEncoding<decltype(&deallocDroppingRecognizers)>());
}

int tapView(id view, CGPoint point) {
    if (!UIViewTakesTouches(view)) return 0;
    auto found = recognizersByView().find(static_cast<UIView*>(view));
    if (found == recognizersByView().end()) return 0;
    objc::AutoreleasePool pool;
    // The loop runs over a copy, so delegates or actions that add or remove recognizers cannot
    // invalidate it. Only enabled tap recognizers fire, and a delegate that answers NO to
    // gestureRecognizerShouldBegin: skips its recognizer.
    Recognizers recognizers = found->second;
    int recognized = 0;
    for (const auto& recognizer : recognizers) {
        if (!objc_isKindOfClass(recognizer, UITapGestureRecognizer::cls()) || !recognizer->enabled) continue;
        objc::Strong<objc_object> delegate = recognizer->delegate.get();
        if (delegate && msg<BOOL>(delegate, "respondsToSelector:"_sel, "gestureRecognizerShouldBegin:"_sel) &&
            !msg<BOOL>(delegate, "gestureRecognizerShouldBegin:"_sel, recognizer.get()))
            continue;
        recognizer->location = point;
        recognizer->state = UIGestureRecognizerStateRecognized;
        ++recognized;
        std::vector<UIGestureRecognizer::TargetAction> targets = recognizer->targets;
        for (const auto& [target, action] : targets) {
            objc::Strong<objc_object> receiver = target.get();
            Foundation::sendDeferred(receiver, action, recognizer);
        }
        recognizer->state = UIGestureRecognizerStatePossible;
    }
    return recognized;
}

}  // namespace UIKit
