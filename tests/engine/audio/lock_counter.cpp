/*
 * Puts the program's own definitions of the lock functions ahead of the C library's, so lock calls
 * made through the C++ library arrive here as well. Each definition raises a count kept per thread
 * and passes the call on to the next definition, which dlsym finds once and a static keeps. A
 * LockCounter remembers the count at its making and reports the difference, so it has to be made
 * and read on the thread it measures.
 */
#include "tests/engine/audio/lock_counter.h"

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

namespace {

// One count per thread: raising it needs no lock or atomic, and other threads' calls do not show.
thread_local std::uint64_t locksTaken = 0;

// The next definition of `name` after this program's own: the C library's.
template <class F> F Real(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

}  // namespace

// Each wrapper counts, then calls the library's function of the same name.
#define QF_COUNTED_LOCK(name, params, args)                                  \
    extern "C" int name params {                                             \
        ++locksTaken;                                                        \
        static const auto real = Real<int(*) params>(#name);                 \
        return real args;                                                    \
    }

// The count goes up before the call, so a try that fails is counted too. Parameters and arguments
// come in parentheses so that their commas pass through the macro.
QF_COUNTED_LOCK(pthread_mutex_lock, (pthread_mutex_t * m), (m))
QF_COUNTED_LOCK(pthread_mutex_trylock, (pthread_mutex_t * m), (m))
QF_COUNTED_LOCK(pthread_mutex_timedlock, (pthread_mutex_t * m, const struct timespec* t), (m, t))
QF_COUNTED_LOCK(pthread_mutex_clocklock, (pthread_mutex_t * m, clockid_t c, const struct timespec* t), (m, c, t))
QF_COUNTED_LOCK(pthread_rwlock_rdlock, (pthread_rwlock_t * l), (l))
QF_COUNTED_LOCK(pthread_rwlock_wrlock, (pthread_rwlock_t * l), (l))
QF_COUNTED_LOCK(pthread_rwlock_tryrdlock, (pthread_rwlock_t * l), (l))
QF_COUNTED_LOCK(pthread_rwlock_trywrlock, (pthread_rwlock_t * l), (l))
QF_COUNTED_LOCK(pthread_spin_lock, (pthread_spinlock_t * l), (l))
QF_COUNTED_LOCK(pthread_cond_wait, (pthread_cond_t * c, pthread_mutex_t* m), (c, m))
QF_COUNTED_LOCK(pthread_cond_timedwait, (pthread_cond_t * c, pthread_mutex_t* m, const struct timespec* t), (c, m, t))
QF_COUNTED_LOCK(pthread_cond_clockwait,
                (pthread_cond_t * c, pthread_mutex_t* m, clockid_t k, const struct timespec* t), (c, m, k, t))
QF_COUNTED_LOCK(sem_wait, (sem_t * s), (s))
QF_COUNTED_LOCK(sem_timedwait, (sem_t * s, const struct timespec* t), (s, t))

#undef QF_COUNTED_LOCK

namespace AudioTest {

LockCounter::LockCounter() : start(locksTaken) {}

// Takes nothing back to zero, so several counters can overlap on a thread.
std::uint64_t LockCounter::Count() const { return locksTaken - start; }

}  // namespace AudioTest
