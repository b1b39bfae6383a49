#pragma once

#include <string>

// What the conversion run needs of the window it reports to. The dialog
// implements it with its controls, tilora-cli with its options and the
// terminal, tests with a recording fake.
class CRunView {
public:
    virtual ~CRunView() = default;

    // Empties report list ControlId::FailedList or ControlId::AddedList.
    virtual void ResetList(int listId) = 0;
    // Appends a line at the end of a report list.
    virtual void AddLine(int listId, const std::string& line) = 0;
    // Replaces and reads back the text of the summary box.
    virtual void SetSummary(const std::string& text) = 0;
    virtual std::string GetSummary() = 0;
    // The text of an edit or label: the layout values, the bitmap path, the folder.
    virtual std::string GetControlText(int controlId) = 0;
    // The state of a check box: 0 clear, other values ticked.
    virtual int GetCheck(int controlId) = 0;
    // A message box owned by the dialog, captioned "Message", with an OK button.
    virtual void Tell(const std::string& message) = 0;
};
