#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace pl {

// The base of every model object: a change notification, the suspension of that
// notification during bulk edits, and (in each class) a field-by-field copy.
//
// Conventions every model class follows (keep them in new classes):
//
//  - A field F is read with F() and written with SetF(v). The setter compares the new
//    value with the stored one (Currency and dates numerically, strings exactly,
//    enumerations and integers by value); when they differ it stores the value and
//    calls Changed(), otherwise it does nothing. The few setters that behave
//    differently say so in their contract comment.
//  - An owned child C is reached with C(), a reference (const and non-const). Children
//    are created with their owner, live as long as it does and are never replaced;
//    their OnChange is the owner's ChildChanged, so a change anywhere bubbles up to
//    the top of the tree.
//  - Derived values are const functions named after what they compute
//    (PurchaseBalance(), AnnualRent()).
//  - Assign(const T& source) copies every field from another object of the same class
//    through the setters, so a copy notifies exactly where values differ; children
//    are assigned with their own Assign. Assigning an object to itself does nothing.
//  - Objects are neither copyable nor movable: children and listeners hold pointers
//    to their owner.
//
// Update suspension is a flag, not a counter: one EndUpdate re-enables notification
// however many BeginUpdate calls preceded it. Bracket bulk edits with TUpdateGuard.
class TBaseObject {
public:
    using TNotifyEvent = std::function<void(TBaseObject* sender)>;

    TBaseObject() = default;
    virtual ~TBaseObject() = default;
    TBaseObject(const TBaseObject&) = delete;
    TBaseObject& operator=(const TBaseObject&) = delete;

    // The handler called with this object as sender when it changes; unset by default.
    const TNotifyEvent& OnChange() const { return m_onChange; }
    void SetOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }

    // True after construction; while false, Changed does not call OnChange.
    bool NotifyEnabled() const { return m_notifyEnabled; }

    // Installed as the OnChange of every owned child. Calls Changed, except while
    // EndUpdate is ending the children's updates: the one Changed at its end stands
    // for them all, so an object with derived values recalculates once, not once for
    // each child.
    virtual void ChildChanged(TBaseObject* sender);

    // Calls OnChange with this object when notification is enabled and a handler is
    // set. Classes with derived values override it to recalculate first; the
    // recalculation runs whether or not notification is enabled.
    virtual void Changed();

    // Disables notification, then suspends the owned children in the order they were
    // adopted (the order of the class's field table), then the listed children.
    virtual void BeginUpdate();

    // Ends the children's updates first (same order), then re-enables notification and
    // calls Changed, so the object notifies once after all its children.
    virtual void EndUpdate();

protected:
    // Stores value into field and calls Changed when they differ. Returns whether the
    // field changed.
    template <typename T> bool setField(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        Changed();
        return true;
    }

    // Makes child part of this object: its OnChange becomes this object's
    // ChildChanged and BeginUpdate/EndUpdate reach it. Call in field-table order.
    void adoptChild(TBaseObject& child);

    // Makes child take part in BeginUpdate/EndUpdate without wiring its OnChange (for
    // children whose notification the owner routes elsewhere).
    void addUpdateChild(TBaseObject& child);

    // Installs this object's ChildChanged as the OnChange of an object that is not a
    // fixed child (journal items, history years).
    void wireChild(TBaseObject& child);

    // Calls action on each child held in a list that changes over time (journal items,
    // history years), in list order; BeginUpdate and EndUpdate reach them after the
    // fixed children. None by default.
    virtual void forEachListedChild(const std::function<void(TBaseObject&)>& action);

private:
    TNotifyEvent m_onChange;
    bool m_notifyEnabled = true;
    // Set while EndUpdate ends the children's updates.
    bool m_endingChildUpdates = false;
    std::vector<TBaseObject*> m_updateChildren;
};

// BeginUpdate on construction, EndUpdate on destruction: the object notifies once for
// the whole bracket. Do not nest two guards on the same object (the inner one would
// re-enable notification early, because suspension is a flag).
class TUpdateGuard {
public:
    explicit TUpdateGuard(TBaseObject& object)
        : m_object(object)
    {
        m_object.BeginUpdate();
    }
    ~TUpdateGuard() { m_object.EndUpdate(); }
    TUpdateGuard(const TUpdateGuard&) = delete;
    TUpdateGuard& operator=(const TUpdateGuard&) = delete;

private:
    TBaseObject& m_object;
};

} // namespace pl
