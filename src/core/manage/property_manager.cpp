#include "core/manage/property_manager.h"

#include "core/model/guid.h"
#include "core/model/model_text.h"
#include "core/platform/atomic_file.h"
#include "core/platform/file_sys.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pl {

namespace {

// The files of a property's folders that a copy passes on.
const char* const kPictureMasks = "*.jpg";
const char* const kDocumentMasks = "*.*";

// Whether every file of from matching masks is in to with the same size; else the
// failure naming the first one that is not.
Status checkFolderCopied(const std::string& from, const std::string& to, const char* masks)
{
    std::error_code error;
    if (from.empty() || !std::filesystem::is_directory(from, error))
        return {};
    TStringList names;
    ListFiles(from, masks, faAnyFile, false, names);
    for (const std::string& name : names) {
        const auto size = std::filesystem::file_size(from + "/" + name, error);
        if (error || to.empty() || std::filesystem::file_size(to + "/" + name, error) != size || error)
            return Status::failure("\"" + name + "\" could not be copied.");
    }
    return {};
}

const char* const kDeleteQuestionStart
    = "WARNING\r\rYou are about to delete property including all documents and images '";
const char* const kDeleteQuestionEnd = "'\r\rAre you sure you want to do this?\r\rTHIS CANNOT BE UNDONE!";
const char* const kDeleteAllQuestion = "WARNING\r\rYou are about to delete 'ALL' properties!\r\rAre you sure you want "
                                       "to do this?\r\rTHIS CANNOT BE UNDONE!";

void fire(const std::function<void()>& event)
{
    if (event)
        event();
}

// Copies the files directly in one folder that match masks into another, overwriting;
// a file that cannot be copied is skipped.
// Empties a folder and removes it.
void removeFolder(const std::filesystem::path& folder, TUserPrompts& prompts, const std::filesystem::path& appFolder)
{
    std::error_code error;
    if (folder.empty() || !std::filesystem::exists(std::filesystem::symlink_status(folder, error)))
        return;
    DeleteFolder(folder.string(), prompts, appFolder.string());
    std::filesystem::remove(folder, error);
}

} // namespace

TPropertyManager::TPropertyManager(TPropertiesDAO& dao, TUserPrompts& prompts, const TProgress& progress)
    : m_dao(dao)
    , m_prompts(prompts)
    , m_header(dao.ReadHeader())
{
    loadProperties(progress);
}

TPropertyManager::~TPropertyManager() = default;

void TPropertyManager::loadProperties(const TProgress& progress)
{
    TPropertiesDAO::TProperties loaded = m_dao.ReadProperties(progress);
    for (auto& property : loaded)
        m_properties.push_back(std::move(property));
}

TCalculatorData* TPropertyManager::FindProperty(const std::string& id) const
{
    const int index = IndexOfProperty(id);
    return index < 0 ? nullptr : m_properties[static_cast<size_t>(index)].get();
}

int TPropertyManager::IndexOfProperty(const std::string& id) const
{
    for (size_t i = m_properties.size(); i-- > 0;) {
        if (m_properties[i]->ID() == id)
            return static_cast<int>(i);
    }
    return -1;
}

int TPropertyManager::indexOfTag(int32_t tag) const
{
    for (size_t i = 0; i < m_properties.size(); ++i) {
        if (m_properties[i]->RuntimeTag() == tag)
            return static_cast<int>(i);
    }
    return -1;
}

TCalculatorData* TPropertyManager::FindPropertyByTag(int32_t tag) const
{
    const int index = indexOfTag(tag);
    return index < 0 ? nullptr : m_properties[static_cast<size_t>(index)].get();
}

std::string TPropertyManager::PropertyIDForTag(int32_t tag) const
{
    const int index = indexOfTag(tag);
    return index < 0 ? std::string() : m_properties[static_cast<size_t>(index)]->ID();
}

std::string TPropertyManager::nextTitle() const
{
    return "Property " + std::to_string(m_properties.size() + 1);
}

TCalculatorData* TPropertyManager::NewProperty(const TCalculatorData* source, const TPropertyWizard& wizard)
{
    fire(m_events.OnShowDetailsPage);
    const std::unique_ptr<TCalculatorDefaults> defaults = m_dao.ReadDefaults();

    // The new property is put together on a copy without a program folder, so that
    // no folder is made for the source's ID or for a cancelled wizard: only the final
    // property, with its own new ID, gets folders.
    TCalculatorData staged { std::filesystem::path() };
    staged.BudgetData().ApplyDefaults(*defaults);
    if (source)
        staged.Assign(*source);
    if (wizard) {
        staged.SetPropertyType(ptEvaluating);
        staged.DemographicData().PropertyDetails().SetImage("");
        THistory noYears;
        noYears.SetDisplayDivision(staged.History().DisplayDivision());
        staged.History().Assign(noYears);
        staged.ChangeWhatIfMode(TCalculatorData::ModeBudget);
        staged.SetTitle(nextTitle());
        if (!wizard(staged))
            return nullptr;
    }
    if (trimText(staged.Title()).empty())
        staged.SetTitle(nextTitle());
    staged.SetID(NewGUIDString());

    auto property = std::make_unique<TCalculatorData>(m_dao.AppFolder());
    property->Assign(staged);
    property->SetDisplayDivision(m_displayDivision);

    TCalculatorData& added = *property;
    m_properties.push_back(std::move(property));
    if (source && !source->ID().empty())
        copyAttachments(*source, added);

    if (m_events.OnPropertyAdded)
        m_events.OnPropertyAdded(added);
    fire(m_events.OnCommandsChanged);
    return &added;
}

void TPropertyManager::copyAttachments(const TCalculatorData& source, const TCalculatorData& target) const
{
    // The source's folders, as its own program folder places them (none when its ID
    // is not a plain folder name).
    // A picture or document that cannot be copied leaves the new property without it;
    // the property itself is still made.
    (void)CopyFolderFiles(source.ImagesFolder().string(), target.ImagesFolder().string(), kPictureMasks);
    (void)CopyFolderFiles(source.DocsFolder().string(), target.DocsFolder().string(), kDocumentMasks);
}

Status TPropertyManager::CheckAttachments(const TCalculatorData& source, const TCalculatorData& copy)
{
    if (source.ID().empty())
        return {};
    if (Status pictures
        = checkFolderCopied(source.ImagesFolder().string(), copy.ImagesFolder().string(), kPictureMasks);
        !pictures)
        return pictures;
    return checkFolderCopied(source.DocsFolder().string(), copy.DocsFolder().string(), kDocumentMasks);
}

bool TPropertyManager::DeleteProperty(const std::string& id, bool confirm)
{
    fire(m_events.OnCommitEdits);
    const int index = IndexOfProperty(id);
    return index >= 0 && deleteAt(static_cast<size_t>(index), confirm);
}

bool TPropertyManager::DeletePropertyByTag(int32_t tag, bool confirm)
{
    fire(m_events.OnCommitEdits);
    const int index = indexOfTag(tag);
    return index >= 0 && deleteAt(static_cast<size_t>(index), confirm);
}

bool TPropertyManager::deleteAt(size_t index, bool confirm)
{
    TCalculatorData& property = *m_properties[index];
    if (confirm
        && !m_prompts.confirm(
            "Warning", kDeleteQuestionStart + property.Title() + kDeleteQuestionEnd, TUserPrompts::Kind::Warning, true))
        return false;

    if (m_events.OnPropertyRemoving)
        m_events.OnPropertyRemoving(property, index);
    deleteFolders(property);
    m_properties.erase(m_properties.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_events.OnPropertyRemoved)
        m_events.OnPropertyRemoved(index);
    fire(m_events.OnCommandsChanged);
    return true;
}

bool TPropertyManager::DeleteAllProperties(bool confirm)
{
    fire(m_events.OnCommitEdits);
    if (confirm && !m_prompts.confirm("Warning", kDeleteAllQuestion, TUserPrompts::Kind::Warning, true))
        return false;
    // Each deletion removes the folders once no remaining property shares them.
    while (!m_properties.empty())
        deleteAt(0, false);
    fire(m_events.OnPortfolioChanged);
    return true;
}

void TPropertyManager::DeletePropertyFolders(const std::string& id)
{
    if (id.empty())
        return;
    if (const TCalculatorData* property = FindProperty(id)) {
        removeFolder(property->ImagesFolder(), m_prompts, m_dao.AppFolder());
        removeFolder(property->DocsFolder(), m_prompts, m_dao.AppFolder());
    }
}

void TPropertyManager::deleteFolders(const TCalculatorData& property)
{
    // A second property with the same ID (a copied portfolio file, an edited one)
    // uses the same folders: they stay until the last of them goes.
    const auto sharing = std::count_if(
        m_properties.begin(), m_properties.end(), [&](const auto& other) { return other->ID() == property.ID(); });
    if (sharing > 1 || property.ID().empty())
        return;
    removeFolder(property.ImagesFolder(), m_prompts, m_dao.AppFolder());
    removeFolder(property.DocsFolder(), m_prompts, m_dao.AppFolder());
}

bool TPropertyManager::RenameProperty(const std::string& id)
{
    const int index = IndexOfProperty(id);
    return index >= 0 && renameAt(static_cast<size_t>(index));
}

bool TPropertyManager::RenamePropertyByTag(int32_t tag)
{
    const int index = indexOfTag(tag);
    return index >= 0 && renameAt(static_cast<size_t>(index));
}

bool TPropertyManager::renameAt(size_t index)
{
    TCalculatorData& property = *m_properties[index];
    std::string title = property.Title();
    if (m_prompts.askText("Property Title", "Enter a property Title", title))
        property.SetTitle(title);
    if (m_events.OnPropertyRenamed)
        m_events.OnPropertyRenamed(property);
    return true;
}

Status TPropertyManager::SaveProperty(const std::string& id)
{
    const int index = IndexOfProperty(id);
    if (index < 0)
        return {};
    std::string key;
    for (pugi::xml_node element : m_dao.PropertyElements()) {
        if (id == element.attribute("value").value())
            key = element.name();
    }
    if (key.empty()) {
        for (size_t free = static_cast<size_t>(index); key.empty() || m_dao.FindRootChild(key); ++free)
            key = PropertyKey(free);
    }
    // The element is rewritten from scratch: writing over it would keep journal items
    // and history years that the property no longer has.
    if (const pugi::xml_node old = m_dao.FindRootChild(key))
        m_dao.RemoveChild(old);
    return m_dao.WriteProperty(key, *m_properties[static_cast<size_t>(index)]);
}

Status TPropertyManager::SavePortfolio(const TProgress& progress)
{
    if (m_events.ActivePropertyIndex)
        m_header.ActiveProperty = m_events.ActivePropertyIndex();
    TPortfolioHeader header = m_header;
    header.Version = 1;
    const Status status = m_dao.WritePortfolio(header, m_properties, nullptr, progress);
    if (status)
        m_header.Version = 1;
    return status;
}

void TPropertyManager::EndUpdateAll()
{
    for (const auto& property : m_properties)
        property->EndUpdate();
}

void TPropertyManager::SetDisplayDivision(TFrequency value)
{
    m_displayDivision = value;
    for (const auto& property : m_properties)
        property->SetDisplayDivision(value);
}

} // namespace pl
