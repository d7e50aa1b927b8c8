#pragma once

#include <bitset>
#include <vector>

namespace rova::db {
class Session;
}

namespace rova::masters {

/// The free item codes of the items master of a session (alias RIZIVAD6) while an import adds
/// items: the codes in use and the classifications are read once; each classification
/// remembers its lowest free number, so adding runs linear and still gives the lowest free code.
class ItemCodeAllocator {
public:
    explicit ItemCodeAllocator(db::Session& items);

    bool classificationExists(int classification) const;
    /// The first code classification × 1000 + n, n from `from` to 999, that no item has; 0 when
    /// there is none or the classification does not exist. The code is not taken.
    int freeCode(int classification, int from = 1);
    /// Marks `code` as used by an item added now.
    void take(int code);

private:
    static constexpr int kCodes = 91000;
    std::bitset<kCodes> used_;
    std::vector<bool> classifications_;
    std::vector<int> lowestFree_;
};

} // namespace rova::masters
