/*
 * Edits a list of notes whose items are addressed by their current position. Deleting, sorting and
 * moving can shift items, so an id obtained earlier may then mean another note. Deletion has two
 * separate steps: RequestDelete only sets a flag, and DeleteText removes the item without looking
 * at it.
 */
#include "construction/to_do_list.h"

#include <cstddef>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace gw {

void ToDoList::Awake() {
    if (textList.empty()) CreateNewText();
}

void ToDoList::CreateNewText() {
    textList.emplace_back();
}

void ToDoList::RequestDelete(int id) {
    if (IsItem(id, "RequestDelete")) textList[static_cast<std::size_t>(id)].deleteQuestion = true;
}

void ToDoList::DeleteText(int id) {
    if (IsItem(id, "DeleteText")) textList.erase(textList.begin() + id);
}

void ToDoList::SortText() {
    const std::size_t n = textList.size();
    for (std::size_t pass = 1; pass < n; ++pass) {
        for (std::size_t i = 1; i < n; ++i) {
            // Strictly less is what keeps equal states in order; with "less or equal", two Bug
            // items would change places on every pass.
            if (textList[i].state < textList[i - 1].state) std::swap(textList[i], textList[i - 1]);
        }
    }
}

void ToDoList::MoveUp(int id) {
    // Both positions must exist: moving item 0 up asks for item -1, which is logged and leaves the
    // list unchanged.
    if (IsItem(id, "MoveUp") && IsItem(id - 1, "MoveUp"))
        std::swap(textList[static_cast<std::size_t>(id)], textList[static_cast<std::size_t>(id - 1)]);
}

void ToDoList::MoveDown(int id) {
    if (IsItem(id, "MoveDown") && IsItem(id + 1, "MoveDown"))
        std::swap(textList[static_cast<std::size_t>(id)], textList[static_cast<std::size_t>(id + 1)]);
}

bool ToDoList::IsItem(int id, const char* operation) const {
    if (id >= 0 && static_cast<std::size_t>(id) < textList.size()) return true;
    Log::Warning(gameObject()->Path() + ": ToDoList." + operation + ": no item " + std::to_string(id) +
                 " in a list of " + std::to_string(textList.size()));
    return false;
}

}  // namespace gw
