#pragma once
// A widget of a window made later than the window itself: the first use of any widget of the
// group makes the whole group (through the function given), then it is used as the pointer it
// holds. Copies share it, so a copy handed to a helper object before the group is made sees
// it once it is. Fatto() answers the widget without making it (null while not made), for the
// code that runs either way (a window's destructor, an event filter, a layout pass).

#include <functional>
#include <memory>
#include <utility>

namespace bv {

template <class T>
class Differito {
public:
    Differito() : m_stato(std::make_shared<Stato>()) {}
    explicit Differito(std::function<void()> costruisci) : Differito() { m_stato->costruisci = std::move(costruisci); }
    // A widget made already, given as it is.
    Differito(T* oggetto) : Differito() { m_stato->oggetto = oggetto; }
    Differito& operator=(T* oggetto) {
        m_stato->oggetto = oggetto;
        return *this;
    }

    T* get() const {
        if (!m_stato->oggetto && m_stato->costruisci) std::exchange(m_stato->costruisci, {})();
        return m_stato->oggetto;
    }
    T* Fatto() const { return m_stato->oggetto; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    struct Stato {
        T* oggetto = nullptr;
        std::function<void()> costruisci;
    };
    std::shared_ptr<Stato> m_stato;
};

} // namespace bv
