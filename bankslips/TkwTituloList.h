#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwTitulo.h"

#include <memory>
#include <typeinfo>
#include <vector>

KW_NS_BEGIN
namespace boleto {

// A list of titles that owns its items. Index errors raise std::out_of_range.
class TkwTituloList {
public:
    int Count() const { return int(items_.size()); }

    // Appends a copy of ATitulo (made with Assign) and returns its index; the caller keeps ATitulo.
    int Add(const TkwTitulo& ATitulo);
    // Inserts ATitulo itself; the list owns it from then on.
    void Insert(int Index, std::unique_ptr<TkwTitulo> ATitulo);

    TkwTitulo& GetItem(int Index) const;
    TkwTitulo& operator[](int Index) const { return GetItem(Index); }
    // Stores ATitulo itself in place of the old item, which is freed.
    void SetItem(int Index, std::unique_ptr<TkwTitulo> ATitulo);

    // Position of that very object, -1 when absent.
    int IndexOf(const TkwTitulo* ATitulo) const;
    // Removes and frees that very object; returns the position it had, or -1.
    int Remove(const TkwTitulo* ATitulo);
    void Clear() { items_.clear(); }

    // First position from AStartAt whose item is a T exactly (AExact) or a T or a descendant; -1 when none.
    template <class T>
    int FindInstanceOf(bool AExact, int AStartAt = 0) const {
        for (int i = std::max(AStartAt, 0); i < Count(); ++i) {
            const TkwTitulo* item = items_[size_t(i)].get();
            if (AExact ? typeid(*item) == typeid(T) : dynamic_cast<const T*>(item) != nullptr) return i;
        }
        return -1;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void checkIndex(int Index, int limit) const;

    std::vector<std::unique_ptr<TkwTitulo>> items_;
};

}  // namespace boleto
KW_NS_END
