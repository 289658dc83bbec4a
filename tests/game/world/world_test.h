/*
 * Lets a test call the coroutines ReadDocument and WriteDocument like plain functions: Read and
 * Write start a small wrapper coroutine on LoginRole's instance, which must already exist, then
 * run the game until the wrapper has stored its result through a pointer.
 */
#pragma once

#include "drive/headless_game.h"
#include "game/online/login_role.h"
#include "game/world/shared_document.h"

namespace biluo {

namespace detail {

template <class Document>
Sequence ReadInto(AccountType type, std::optional<std::optional<Document>>* result) {
  *result = co_await ReadDocument<Document>(type);
}

template <class Document>
Sequence WriteInto(AccountType type, DocumentChange<Document> change, std::optional<WriteOutcome<Document>>* result) {
  *result = co_await WriteDocument(type, std::move(change));
}

}  // namespace detail

// Runs the cycle to its end, as a feature would on its own component.
template <class Document>
std::optional<Document> Read(HeadlessGame& game, AccountType type) {
  // The outer optional tells whether the read has ended, the inner one is its answer, so a read
  // that ends in nullopt still ends the wait.
  std::optional<std::optional<Document>> result;
  LoginRole::instance->Start(detail::ReadInto<Document>(type, &result));
  if (!game.WaitUntil([&result] { return result.has_value(); }, 30)) throw std::runtime_error("the read never ended");
  return *result;
}

template <class Document>
WriteOutcome<Document> Write(HeadlessGame& game, AccountType type, DocumentChange<Document> change) {
  std::optional<WriteOutcome<Document>> result;
  // WriteInto takes the change by value, so the coroutine's frame owns it while suspended.
  LoginRole::instance->Start(detail::WriteInto<Document>(type, std::move(change), &result));
  if (!game.WaitUntil([&result] { return result.has_value(); }, 30)) throw std::runtime_error("the write never ended");
  return *result;
}

}  // namespace biluo
