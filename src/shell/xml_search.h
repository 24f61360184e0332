#pragma once

#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace gw {

/// Every element named `name` below `root`, in document order. Walks the tree without recursion,
/// so a hostile document nested a hundred thousand levels deep costs time, not the stack.
inline std::vector<pugi::xml_node> FindAllElements(const pugi::xml_node& root, std::string_view name) {
    std::vector<pugi::xml_node> found;
    pugi::xml_node n = root.first_child();
    while (n) {
        if (n.type() == pugi::node_element && name == n.name()) found.push_back(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling()) n = n.parent();
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    return found;
}

}  // namespace gw
