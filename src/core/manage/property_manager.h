#pragma once

#include "core/model/calculator_data.h"
#include "core/model/enumerations.h"
#include "core/platform/result.h"
#include "core/platform/user_prompts.h"
#include "core/store/properties_dao.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pl {

// What a property manager tells the views of its portfolio (its tabs, its property
// selector, the property view) and the main window. Every member may be left unset.
struct TPropertyManagerEvents {
    // Before a change that must see pending edits committed (the main window moves
    // the focus away from the property's edits).
    std::function<void()> OnCommitEdits;
    // A property is about to be created: the portfolio's views show their details page.
    std::function<void()> OnShowDetailsPage;
    // A property was appended to the list: add its selector entry and its tab (tagged
    // with its RuntimeTag) and make that tab active.
    std::function<void(TCalculatorData& property)> OnPropertyAdded;
    // A property at list index is about to be removed: free its tab and its selector
    // entry.
    std::function<void(TCalculatorData& property, size_t index)> OnPropertyRemoving;
    // The property that was at list index is gone: activate the tab before it, and
    // clear the property view when the list is now empty.
    std::function<void(size_t index)> OnPropertyRemoved;
    // A property got a new title: refresh its tab caption and selector entry.
    std::function<void(TCalculatorData& property)> OnPropertyRenamed;
    // After every property was deleted: the portfolio view notifies its change (the
    // master summary is rebuilt).
    std::function<void()> OnPortfolioChanged;
    // The set of properties changed: the main window refreshes which commands are
    // available.
    std::function<void()> OnCommandsChanged;
    // The index of the property tab shown, saved in the portfolio file so that the
    // page comes back on loading. Unset: the index read from the file is kept.
    std::function<int32_t()> ActivePropertyIndex;
};

// The properties of one portfolio: reads them from the portfolio file when created,
// keeps them in memory in list order (the order of saving and of their tabs), creates,
// copies, renames and deletes them with their picture and document folders, and
// rewrites the whole portfolio file when asked.
//
// A property is identified by its ID (exact comparison) or by its RuntimeTag. With
// two properties of the same ID, look-ups by ID find the later one in the list.
class TPropertyManager {
public:
    using TPropertyList = std::vector<std::unique_ptr<TCalculatorData>>;
    // Shows the new-property wizard on its working property; false when cancelled.
    using TPropertyWizard = std::function<bool(TCalculatorData& working)>;

    // Reads the header and every property of the portfolio file. dao (not owned)
    // must outlive the manager; its AppFolder is where the properties' picture and
    // document folders are. progress hears of each property read, with its title.
    TPropertyManager(TPropertiesDAO& dao, TUserPrompts& prompts, const TProgress& progress = {});
    ~TPropertyManager();
    TPropertyManager(const TPropertyManager&) = delete;
    TPropertyManager& operator=(const TPropertyManager&) = delete;

    TPropertiesDAO& DAO() { return m_dao; }
    const TPropertiesDAO& DAO() const { return m_dao; }
    const TPropertyList& PropertyList() const { return m_properties; }
    TPropertyManagerEvents& Events() { return m_events; }

    // The portfolio's header values (ID, title, currencies, financial year start,
    // remembered tables), read on creation and written by SavePortfolio.
    TPortfolioHeader& Header() { return m_header; }
    const TPortfolioHeader& Header() const { return m_header; }

    // The last property in list order with that ID, or none.
    TCalculatorData* FindProperty(const std::string& id) const;
    // The property with that RuntimeTag, or none.
    TCalculatorData* FindPropertyByTag(int32_t tag) const;
    // The list index of the last property with that ID, or -1.
    int IndexOfProperty(const std::string& id) const;
    // The ID of the first property with that RuntimeTag, or empty text.
    std::string PropertyIDForTag(int32_t tag) const;

    // Creates a property, appends it and returns it; none when the wizard was
    // cancelled, in which case nothing was added and no folder was made.
    //
    // The property starts with the portfolio's defaults for new properties. With a
    // wizard, the wizard edits a working copy first (the source's figures when a
    // source is given), set to "Evaluating", Budget mode, no picture, no history and
    // the title "Property N" (N = the count of properties plus one); the new property
    // takes the working copy's values. Without a wizard it takes the source's values,
    // if any. A title that is blank is replaced by "Property N". The property gets a
    // new ID (and with it its picture and document folders) and the current display
    // period. A source with an ID passes on its ".jpg" pictures and all its documents
    // (the files directly in its folders, overwriting; failures are skipped).
    TCalculatorData* NewProperty(const TCalculatorData* source, const TPropertyWizard& wizard = {});

    // Whether every picture and document NewProperty passes on from source is in the
    // copy's folders with the same size; the failure names the first one missing. A
    // move deletes the source only after this, so no file is lost with it.
    static Status CheckAttachments(const TCalculatorData& source, const TCalculatorData& copy);

    // Deletes the property with that ID (the last one with it) and its picture and
    // document folders, after asking when confirm is set. The folders stay while
    // another property of this portfolio carries the same ID. Returns whether it was
    // deleted.
    bool DeleteProperty(const std::string& id, bool confirm);
    // The same for the property with that RuntimeTag (the one its tab shows, even when
    // a later property has the same ID).
    bool DeletePropertyByTag(int32_t tag, bool confirm);
    // Deletes every property with its folders, after asking when confirm is set.
    bool DeleteAllProperties(bool confirm);
    // Empties and removes the picture and document folders of the property with that
    // ID. Nothing for an empty or unknown ID, or one that is not a plain folder name.
    void DeletePropertyFolders(const std::string& id);

    // Asks for a new title ("Property Title", "Enter a property Title", prefilled
    // with the current one); an answer, even empty, becomes the title, cancelling
    // keeps it. Returns whether the property was found.
    bool RenameProperty(const std::string& id);
    // The same for the property with that RuntimeTag.
    bool RenamePropertyByTag(int32_t tag);

    // Writes one property into the portfolio file and saves it (atomically): in place
    // of the element that holds its ID, or, for a property not in the file yet, under
    // "P" + its list index (the next free key when that one is taken). The rest of
    // the file stays as it is, so no other property is lost or doubled by keys that
    // moved since the last full save. The Budget-mode figures are written; the
    // property keeps its mode. Nothing for an unknown ID.
    Status SaveProperty(const std::string& id);

    // Rewrites the whole portfolio file atomically: the defaults for new properties
    // as the file holds them, the header (version 1, the active property of the
    // view) and every property under "P" + its index in list order, each with its
    // Budget-mode figures (a property in What If mode is written with its saved
    // budget and stays in What If mode). The previous file is kept as ".bak". On
    // failure the file on disk is unchanged. progress hears of each property written.
    Status SavePortfolio(const TProgress& progress = {});

    // Ends the update of every property: notification is re-enabled and every change
    // event fires once, so the views recompute.
    void EndUpdateAll();

    // The display period (periods per year) given to every property, now and when
    // created.
    TFrequency DisplayDivision() const { return m_displayDivision; }
    void SetDisplayDivision(TFrequency value);

private:
    void loadProperties(const TProgress& progress);
    // The list index of the property with that RuntimeTag, or -1.
    int indexOfTag(int32_t tag) const;
    bool deleteAt(size_t index, bool confirm);
    bool renameAt(size_t index);
    // Deletes the property's folders unless another property of the list has its ID.
    void deleteFolders(const TCalculatorData& property);
    void copyAttachments(const TCalculatorData& source, const TCalculatorData& target) const;
    std::string nextTitle() const;

    TPropertiesDAO& m_dao;
    TUserPrompts& m_prompts;
    TPropertyManagerEvents m_events;
    TPortfolioHeader m_header;
    TPropertyList m_properties;
    TFrequency m_displayDivision = 52;
};

} // namespace pl
