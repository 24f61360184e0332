#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace gw {

/// A list of notes with a state each, kept on a scene object for the level authors. Nothing in
/// the game reads it. Item positions given to the operations that lie outside the list are
/// ignored (and logged), so a stale position from the editing tool cannot corrupt the list.
class ToDoList : public Behaviour {
public:
    /// Where an item stands; items sort in this order.
    enum class State { Default = 0, Bug = 1, Active = 2, Finished = 3 };

    /// One item of the list.
    struct TextObject {
        std::string s = "empty content item";
        State state = State::Default;
        bool show = true;             ///< shown expanded by the authors' editing tool
        bool deleteQuestion = false;  ///< the editing tool asks to confirm deleting this item
    };

    std::string title = "LIST TITLE";
    std::vector<TextObject> textList;

    /// A list is never empty: a fresh one gets one default item.
    void Awake() override;

    void CreateNewText();
    void RequestDelete(int id);
    void DeleteText(int id);
    /// Stable bubble sort by state, ascending: items of equal state keep their order.
    void SortText();
    /// Swaps item id with the one before it.
    void MoveUp(int id);
    /// Swaps item id with the one after it.
    void MoveDown(int id);

private:
    bool IsItem(int id, const char* operation) const;
};

template <>
struct EnumNames<ToDoList::State> {
    static std::vector<std::string> Get() { return {"Default", "Bug", "Active", "Finished"}; }
};

}  // namespace gw
