# Helpers shared by the game tests and the game and content benchmarks: a scratch
# assets folder with the shipped templates, and a level running headless. Included
# from the top level, so the benchmarks build without the tests.
add_library(tiptoe_game_fixture STATIC ${CMAKE_SOURCE_DIR}/tests/game/support/LevelFixture.cpp)
target_link_libraries(tiptoe_game_fixture PUBLIC tiptoe_game tiptoe_app)
target_include_directories(tiptoe_game_fixture PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(tiptoe_game_fixture PRIVATE TIPTOE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
tiptoe_warnings(tiptoe_game_fixture)
