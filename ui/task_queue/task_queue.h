#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// Tasks posted from worker threads to the UI thread, where they run in
// posting order, between user events. Posting takes no lock and, mostly, no
// system call: a task goes onto a lock-free list, and the UI thread is woken
// (through Qt's queued call) only when it is not already due to run the list.
// While tasks keep coming, the UI thread looks again a few milliseconds after
// each run instead of being woken for each one. A clean posts a task per
// file, thousands a second; a wake-up each cost the worker more than deleting
// the file.
class TaskQueue : public std::enable_shared_from_this<TaskQueue> {
public:
    // At most `tasks_per_run` tasks run per wake-up before the event loop
    // gets its turn (tests use 1 to act between two tasks); a run also yields
    // after a few milliseconds.
    explicit TaskQueue(std::size_t tasks_per_run = SIZE_MAX);
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // From any thread.
    void post(std::function<void()> task);

    // UI thread: tasks not yet run, and any posted later, are dropped (their
    // receiver is gone).
    void close();

    // UI thread: `hook` runs right before each task, with the number of tasks
    // run before it; tests act there, between two tasks. Empty: none.
    void set_before_task(std::function<void(std::size_t run_before)> hook);

private:
    struct Node {
        std::atomic<Node*> next{nullptr};
        std::function<void()> task;
    };

    void push(Node* node);
    Node* pop();
    // Runs the list again after `delay_ms` (0: as soon as the loop is free).
    void schedule(int delay_ms);
    void run();
    bool looks_empty() const;

    std::atomic<Node*> head_;  // where workers add
    Node* tail_;               // where the UI thread takes; UI thread only
    Node stub_;
    std::atomic<bool> wake_pending_{false};
    const std::size_t tasks_per_run_;
    bool closed_ = false;                           // UI thread only
    std::function<void(std::size_t)> before_task_;  // UI thread only
    std::size_t tasks_run_ = 0;                     // UI thread only
};
