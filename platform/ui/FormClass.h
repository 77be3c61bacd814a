#pragma once
// What the build makes of a form class's design (tools/formgen): the design merged with its bases
// in its compact encoding, and the class's handlers bound as member functions. A form class with
// a design declares KW_FORM_CLASS(Class) and derives from its generated Ui_<Class> (the typed
// pointers to the components its design adds), which it fills by constructing it from itself (`this`):
//
//   #include "bindings/TF_Exemplo.h"
//   class TF_Exemplo : public TF_Single_Form5, public Ui_TF_Exemplo {
//       Q_OBJECT
//       KW_FORM_CLASS(TF_Exemplo)
//   public:
//       explicit TF_Exemplo(QWidget* owner = nullptr)
//           : TF_Single_Form5(owner, QStringLiteral("TF_Exemplo")), Ui_TF_Exemplo(this) {}
//   ...
//
// A handler the design names and the class lacks, a handler taking what its event does not give, a
// component class the generator does not know or a class that does not derive from its base
// design's class fail the build. Form classes are registered by name (createForm).
#include "platform/ui/Form.h"
#include "platform/ui/Handler.h"

#include <QObject>
#include <Qt>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#define KW_FORM_CLASS(Class)                                                                                             \
public:                                                                                                                  \
    using FormClassSelf = Class;                                                                                         \
    static const ::kw::ui::FormClass& formClass();                                                                        \
                                                                                                                         \
private:

KW_NS_BEGIN
namespace ui {

// An event's name as a template argument.
template <std::size_t N>
struct EventName {
    char text[N];
    constexpr EventName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// What an event hands its handler (after the sender); eventParameters (Handler.h) gives the same
// lists by name to the handlers bound at run time.
template <EventName E>
struct EventArgs {
    using type = std::tuple<QObject*>;
};
template <> struct EventArgs<"OnCloseQuery"> { using type = std::tuple<QObject*, bool&>; };
template <> struct EventArgs<"OnClose"> { using type = std::tuple<QObject*, int&>; };
template <> struct EventArgs<"OnKeyPress"> { using type = std::tuple<QObject*, QChar&>; };
template <> struct EventArgs<"OnKeyDown"> { using type = std::tuple<QObject*, int&, Qt::KeyboardModifiers>; };
template <> struct EventArgs<"OnKeyUp"> { using type = std::tuple<QObject*, int&, Qt::KeyboardModifiers>; };
template <> struct EventArgs<"OnDataChange"> { using type = std::tuple<QObject*, QObject*>; };

namespace detail {

template <class F>
struct MemberHandler;
template <class C, class... P>
struct MemberHandler<void (C::*)(P...)> {
    using Class = C;
    using Params = std::tuple<P...>;
};

// Whether the handler's parameters are a leading part of what the event hands over.
template <class Params, class Given, std::size_t... I>
constexpr bool leadingPart(std::index_sequence<I...>)
{
    if constexpr (std::tuple_size_v<Params> > std::tuple_size_v<Given>)
        return false;
    else
        return (std::is_same_v<std::tuple_element_t<I, Params>, std::tuple_element_t<I, Given>> && ...);
}

} // namespace detail

// A handler of the design bound to a member function of the form class: args[1] points to the
// sender, the event's own arguments follow (as Form::fire passes them).
template <EventName E, auto Fn>
Handler bindHandler(Form& form, const char* name)
{
    using Traits = detail::MemberHandler<decltype(Fn)>;
    using Params = typename Traits::Params;
    using Given = typename EventArgs<E>::type;
    static_assert(detail::leadingPart<Params, Given>(std::make_index_sequence<std::tuple_size_v<Params>>()),
                  "the handler takes arguments its event does not give");
    auto* self = static_cast<typename Traits::Class*>(&form);
    return Handler(QString::fromLatin1(name), [self](void** args) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (self->*Fn)(*static_cast<std::remove_cvref_t<std::tuple_element_t<I, Params>>*>(args[I + 1])...);
        }(std::make_index_sequence<std::tuple_size_v<Params>>());
    });
}

struct BoundHandler {
    const char* name;   // as the design names it
    const char* event;  // the event it serves there
    Handler (*bind)(Form& form, const char* name);
};

struct EmbeddedFile {
    const char* path;  // below forms/ ("images/x.png")
    std::string_view bytes;
};

struct FormClass {
    const char* name;     // the class's name, which is its design's name
    const char* lineage;  // its designs, farthest base first, separated by blanks
    std::string_view design;
    const BoundHandler* handlers;  // ends with a null name
    const EmbeddedFile* files;     // ends with a null path
    Form* (*create)(QWidget* owner);

    const BoundHandler* handler(const QString& handlerName, const QString& event) const;
};

// Form classes by name. Form::create registers the class it makes; the build's list of a module's
// classes (builtFormClasses) registers them all at once.
void registerFormClass(const FormClass& formClass);
void registerFormClasses(const std::vector<const FormClass*>& classes);
const FormClass* findFormClass(const QString& name);
std::vector<const FormClass*> registeredFormClasses();
// Makes a registered form class by name (Form::create: handlers wired, OnCreate fired); FormLoadError
// when no class of that name is registered.
Form* createForm(const QString& className, QWidget* owner);

// The form classes of this module's copy of the code (generated by the build).
std::vector<const FormClass*> builtFormClasses();

} // namespace ui
KW_NS_END
