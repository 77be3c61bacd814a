/*
 * Keeps titles in a vector of unique_ptr, so a title stays at the same address while its index
 * shifts. Add stores a copy, while Insert and SetItem take over the object they are given.
 */
#include "bankslips/TkwTituloList.h"

#include <stdexcept>
#include <string>

KW_NS_BEGIN
namespace boleto {

void TkwTituloList::checkIndex(int Index, int limit) const {
    if (Index < 0 || Index >= limit)
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
}

// The copy is a plain TkwTitulo even when ATitulo is of a derived class; use Insert to keep the
// type.
int TkwTituloList::Add(const TkwTitulo& ATitulo) {
    auto copy = std::make_unique<TkwTitulo>();
    copy->Assign(ATitulo);
    items_.push_back(std::move(copy));
    return Count() - 1;
}

void TkwTituloList::Insert(int Index, std::unique_ptr<TkwTitulo> ATitulo) {
    // The limit is one higher than in GetItem, so Index == Count() appends.
    checkIndex(Index, Count() + 1);
    items_.insert(items_.begin() + Index, std::move(ATitulo));
}

TkwTitulo& TkwTituloList::GetItem(int Index) const {
    checkIndex(Index, Count());
    return *items_[size_t(Index)];
}

void TkwTituloList::SetItem(int Index, std::unique_ptr<TkwTitulo> ATitulo) {
    checkIndex(Index, Count());
    items_[size_t(Index)] = std::move(ATitulo);
}

int TkwTituloList::IndexOf(const TkwTitulo* ATitulo) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[size_t(i)].get() == ATitulo) return i;
    return -1;
}

int TkwTituloList::Remove(const TkwTitulo* ATitulo) {
    const int index = IndexOf(ATitulo);
    // Erasing destroys the title, so the caller's ATitulo pointer must not be used afterwards.
    if (index >= 0) items_.erase(items_.begin() + index);
    return index;
}

}  // namespace boleto
KW_NS_END
