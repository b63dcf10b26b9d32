#pragma once

#include <memory>
#include <vector>

namespace weft {

class Tree;

// A strict less-than over two tree nodes: true when the first must come before the second.
class TreeComparison {
public:
    virtual ~TreeComparison() = default;
    virtual bool operator()(Tree const* a, Tree const* b) const = 0;
};

// A copyable handle on one comparison; copies share it and the last one deletes it.
class TreeComparator {
public:
    explicit TreeComparator(std::unique_ptr<TreeComparison> comparison);
    virtual ~TreeComparator() = default;
    TreeComparator(TreeComparator const&) = default;
    TreeComparator& operator=(TreeComparator const&) = default;

    bool operator()(Tree const* a, Tree const* b) const { return (*comparison_)(a, b); }

private:
    std::shared_ptr<TreeComparison> comparison_;
};

// An intrusive ordered tree node: each node links to its father, its eldest and youngest sons
// and its two neighbouring brothers, so inserting, unhooking and stepping allocate nothing, and
// appending or counting sons costs the same however many there are.
// The links own nothing: whoever owns the nodes unlinks and deletes them.
class Tree {
public:
    Tree() = default;
    virtual ~Tree() = default;
    // A copy would share another node's links and corrupt both trees.
    Tree(Tree const&) = delete;
    Tree& operator=(Tree const&) = delete;

    virtual bool Validate() const;
    virtual bool ValidateInternal(std::vector<Tree const*>& visited) const;
    virtual int CountElderSiblings() const;
    virtual void AddSon(Tree* t);
    virtual void AddFirstSon(Tree* t);
    virtual void AddYoungestSon(Tree* t);
    virtual void AddBrother(Tree* t);
    virtual void AddElderBrother(Tree* t);
    virtual int ChildCount() const;
    virtual bool HasChildren() const;
    virtual int Descendants() const;
    virtual int Depth() const;
    virtual bool IsRoot() const;
    virtual bool IsDescendedFrom(Tree const* a) const;
    virtual void Unhook();
    virtual void Sort(TreeComparator comparator);
    virtual void SortChildren(TreeComparator comparator);

    Tree* Father() const { return father_; }
    Tree* Son() const { return son_; }
    Tree* Brother() const { return brother_; }
    Tree* ElderBrother() const { return elderBrother_; }
    Tree* YoungestSon() const { return youngestSon_; }
    Tree* Next() const;
    Tree* Previous() const;
    Tree* Sentinel() const;
    void BeSon(Tree* father) { father_ = father; }

private:
    // The father a climb may go on to; a root that is its own father ends the climb.
    Tree* Up() const { return father_ == this ? nullptr : father_; }
    // Linking t under newFather would make t its own ancestor.
    static bool WouldCycle(Tree const* newFather, Tree const* t);
    // The node after t in a preorder walk of top's subtree; none after the last.
    static Tree const* NextWithin(Tree const* t, Tree const* top);

    Tree* father_ = nullptr;
    Tree* brother_ = nullptr;
    Tree* son_ = nullptr;
    Tree* youngestSon_ = nullptr;
    Tree* elderBrother_ = nullptr;
    int sons_ = 0;
};

// The typed face of Tree for a class that derives from it: T is a pointer to that class.
template <typename T>
class TTree : public Tree {
public:
    virtual T Father() const { return static_cast<T>(Tree::Father()); }
    virtual T Son() const { return static_cast<T>(Tree::Son()); }
    virtual T Brother() const { return static_cast<T>(Tree::Brother()); }
    virtual T ElderBrother() const { return static_cast<T>(Tree::ElderBrother()); }
    virtual T YoungestSon() const { return static_cast<T>(Tree::YoungestSon()); }
    virtual T Sentinel() const { return static_cast<T>(Tree::Sentinel()); }
    virtual T Next() const { return static_cast<T>(Tree::Next()); }
    virtual T Previous() const { return static_cast<T>(Tree::Previous()); }
};

}  // namespace weft
