#include "task_queue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>

namespace {

// One run of the list yields to the event loop after this long, so that a
// stream of tasks never holds off the user's input.
constexpr qint64 run_slice_ns = 8'000'000;

// After a run that found tasks, the list is looked at again this much later:
// more are likely on their way, and they need not wake the loop one by one.
constexpr int linger_ms = 4;

}  // namespace

TaskQueue::TaskQueue(std::size_t tasks_per_run)
    : head_(&stub_), tail_(&stub_), tasks_per_run_(tasks_per_run) {}

TaskQueue::~TaskQueue() {
    while (Node* node = pop()) delete node;
}

// An intrusive multi-producer, single-consumer list: a producer swaps itself
// in as the head, then links the previous head to itself.
void TaskQueue::push(Node* node) {
    node->next.store(nullptr, std::memory_order_relaxed);
    Node* previous = head_.exchange(node, std::memory_order_seq_cst);
    previous->next.store(node, std::memory_order_release);
}

// The oldest task, or nullptr when there is none or a producer is between its
// two steps (it wakes the UI thread again once done).
TaskQueue::Node* TaskQueue::pop() {
    Node* tail = tail_;
    Node* next = tail->next.load(std::memory_order_acquire);
    if (tail == &stub_) {
        if (!next) return nullptr;
        tail_ = next;
        tail = next;
        next = next->next.load(std::memory_order_acquire);
    }
    if (next) {
        tail_ = next;
        return tail;
    }
    if (tail != head_.load(std::memory_order_acquire)) return nullptr;
    push(&stub_);
    next = tail->next.load(std::memory_order_acquire);
    if (!next) return nullptr;
    tail_ = next;
    return tail;
}

bool TaskQueue::looks_empty() const {
    return tail_->next.load(std::memory_order_seq_cst) == nullptr &&
           head_.load(std::memory_order_seq_cst) == tail_;
}

void TaskQueue::post(std::function<void()> task) {
    push(new Node{{nullptr}, std::move(task)});
    // Sequentially consistent with the store in run(): either the poster sees
    // the flag cleared, or run() sees the task.
    if (!wake_pending_.exchange(true, std::memory_order_seq_cst)) schedule(0);
}

void TaskQueue::schedule(int delay_ms) {
    // Queued to the application object, which outlives every window; the
    // call keeps the list alive until it has run.
    auto run_later = [self = shared_from_this()] { self->run(); };
    if (delay_ms == 0)
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(run_later), Qt::QueuedConnection);
    else QTimer::singleShot(delay_ms, QCoreApplication::instance(), std::move(run_later));
}

// While a run is due, `wake_pending_` stays set and posting wakes nobody.
void TaskQueue::run() {
    QElapsedTimer slice;
    slice.start();
    std::size_t ran = 0;
    while (Node* node = pop()) {
        std::function<void()> task = std::move(node->task);
        delete node;
        // A task may open a modal box. Its event loop runs no later task:
        // this run is not over, so none is scheduled and posting wakes
        // nobody. They wait until the box is closed.
        if (!closed_) {
            if (before_task_) before_task_(tasks_run_);
            ++tasks_run_;
            task();
        }
        if (++ran >= tasks_per_run_ || slice.nsecsElapsed() > run_slice_ns) {
            schedule(0);
            return;
        }
    }
    if (ran > 0) {
        schedule(linger_ms);
        return;
    }
    // Idle: the next task posted wakes the loop. One posted just before this
    // saw the flag still set and woke nobody, hence the second look.
    wake_pending_.store(false, std::memory_order_seq_cst);
    if (!looks_empty() && !wake_pending_.exchange(true, std::memory_order_seq_cst)) schedule(0);
}

void TaskQueue::close() { closed_ = true; }

void TaskQueue::set_before_task(std::function<void(std::size_t run_before)> hook) {
    before_task_ = std::move(hook);
}
