#include "core/model/base_object.h"

namespace pl {

void TBaseObject::ChildChanged(TBaseObject* /*sender*/)
{
    if (!m_endingChildUpdates)
        Changed();
}

void TBaseObject::Changed()
{
    if (m_notifyEnabled && m_onChange)
        m_onChange(this);
}

void TBaseObject::BeginUpdate()
{
    m_notifyEnabled = false;
    for (TBaseObject* child : m_updateChildren)
        child->BeginUpdate();
    forEachListedChild([](TBaseObject& child) { child.BeginUpdate(); });
}

void TBaseObject::EndUpdate()
{
    {
        // Cleared on every way out, or this object would ignore its children from
        // then on.
        struct TClear {
            bool& flag;
            ~TClear() { flag = false; }
        } clear { m_endingChildUpdates };
        m_endingChildUpdates = true;
        for (TBaseObject* child : m_updateChildren)
            child->EndUpdate();
        forEachListedChild([](TBaseObject& child) { child.EndUpdate(); });
    }
    m_notifyEnabled = true;
    Changed();
}

void TBaseObject::forEachListedChild(const std::function<void(TBaseObject&)>& /*action*/)
{
}

void TBaseObject::adoptChild(TBaseObject& child)
{
    wireChild(child);
    addUpdateChild(child);
}

void TBaseObject::addUpdateChild(TBaseObject& child)
{
    m_updateChildren.push_back(&child);
}

void TBaseObject::wireChild(TBaseObject& child)
{
    child.SetOnChange([this](TBaseObject* sender) { ChildChanged(sender); });
}

} // namespace pl
