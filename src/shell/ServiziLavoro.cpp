/*
 * One ServiziLavoro per process, built on first call and shared by every caller.
 */
#include "shell/ServiziLavoro.h"

namespace bv {

ServiziLavoro& Servizi() {
    static ServiziLavoro servizi;
    return servizi;
}

} // namespace bv
