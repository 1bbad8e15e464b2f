! A Fortran caller of the library through ISO_C_BINDING: one property, one
! derivative, the texts that label them and the outcome of a failed state.
program h2o_fortran_test
    use, intrinsic :: iso_c_binding
    implicit none

    type, bind(c) :: h2o_string_descriptor
        integer(c_short) :: length
        type(c_ptr) :: buffer
    end type

    interface
        subroutine h2o_init() bind(c, name="h2o_init")
        end subroutine
        integer(c_short) function prprty_fort(result, idx, given1, given2, type, unitsys, &
                                              use_saved, status) bind(c, name="prprty_fort")
            import :: c_short, c_double
            real(c_double), intent(out) :: result
            integer(c_short), value :: idx, type, unitsys, use_saved
            real(c_double), value :: given1, given2
            integer(c_short), intent(out) :: status
        end function
        integer(c_short) function derive_fort(result, x, y, z, given1, given2, type, unitsys, &
                                              use_saved, status) bind(c, name="derive_fort")
            import :: c_short, c_double
            real(c_double), intent(out) :: result
            integer(c_short), value :: x, y, z, type, unitsys, use_saved
            real(c_double), value :: given1, given2
            integer(c_short), intent(out) :: status
        end function
        integer(c_short) function prop_long_txt_fort(descriptor, language, idx, status) &
                bind(c, name="prop_long_txt_fort")
            import :: c_short, h2o_string_descriptor
            type(h2o_string_descriptor), intent(inout) :: descriptor
            integer(c_short), value :: language, idx
            integer(c_short), intent(out) :: status
        end function
        integer(c_short) function unit_txt_fort(descriptor, unitsys, idx, status) &
                bind(c, name="unit_txt_fort")
            import :: c_short, h2o_string_descriptor
            type(h2o_string_descriptor), intent(inout) :: descriptor
            integer(c_short), value :: unitsys, idx
            integer(c_short), intent(out) :: status
        end function
        integer(c_short) function h2o_outcome() bind(c, name="h2o_outcome")
            import :: c_short
        end function
        integer(c_short) function h2o_outcome_txt_fort(descriptor, language, outcome, status) &
                bind(c, name="h2o_outcome_txt_fort")
            import :: c_short, h2o_string_descriptor
            type(h2o_string_descriptor), intent(inout) :: descriptor
            integer(c_short), value :: language, outcome
            integer(c_short), intent(out) :: status
        end function
        integer(c_short) function derive_txt_fort(descriptor, x, y, z, status) &
                bind(c, name="derive_txt_fort")
            import :: c_short, h2o_string_descriptor
            type(h2o_string_descriptor), intent(inout) :: descriptor
            integer(c_short), value :: x, y, z
            integer(c_short), intent(out) :: status
        end function
    end interface

    integer(c_short), parameter :: H2O_P = 15, H2O_T = 16, H2O_H = 19, H2O_V = 20
    integer(c_short), parameter :: GIVEN_PT = 0, UNITS_SI_ENG = 1
    real(c_double) :: h, dpdt
    integer(c_short) :: status, n, ignored, outcome
    character(kind=c_char, len=64), target :: text
    type(h2o_string_descriptor) :: descriptor
    integer :: failures = 0

    call h2o_init()

    ignored = prprty_fort(h, H2O_H, 10.0_c_double, 200.0_c_double, GIVEN_PT, UNITS_SI_ENG, &
                          0_c_short, status)
    call check(status == 0 .and. abs(h - 2827.5_c_double) < 1.5_c_double, "enthalpy at 10 bar, 200 C")

    ignored = derive_fort(dpdt, H2O_P, H2O_T, H2O_V, 10.0_c_double, 200.0_c_double, GIVEN_PT, &
                          UNITS_SI_ENG, 0_c_short, status)
    call check(status == 0 .and. dpdt > 0.0_c_double, "dp/dT at constant v")

    text = repeat("#", len(text))
    descriptor%buffer = c_loc(text)
    n = prop_long_txt_fort(descriptor, 1_c_short, H2O_T, status)
    call check(n == 10 .and. descriptor%length == 10 .and. text(1:11) == "Temperatur#", &
               "German long text")
    n = unit_txt_fort(descriptor, UNITS_SI_ENG, H2O_P, status)
    call check(n == 3 .and. text(1:3) == "bar", "unit text")
    n = derive_txt_fort(descriptor, H2O_P, H2O_T, H2O_V, status)
    call check(n == 7 .and. text(1:7) == "dp/dT|v", "derivative text")
    n = unit_txt_fort(descriptor, 9_c_short, H2O_P, status)
    call check(n == 0 .and. status == 3 .and. descriptor%length == 7, "bad unit system")

    ! Beyond 800 C: outside the steam table (outcome 2), and its message in French.
    ignored = prprty_fort(h, H2O_H, 10.0_c_double, 2000.0_c_double, GIVEN_PT, UNITS_SI_ENG, &
                          0_c_short, status)
    outcome = h2o_outcome()
    call check(status == 5 .and. outcome == 2_c_short, "outcome beyond 800 C")
    n = h2o_outcome_txt_fort(descriptor, 3_c_short, outcome, status)
    call check(n == 43 .and. text(1:43) == "Hors de validite du Tableau d'Eau et Vapeur", &
               "message of the outcome")

    if (failures > 0) stop 1
    print '(a)', "Fortran interface: all checks passed"

contains

    subroutine check(ok, what)
        logical, intent(in) :: ok
        character(len=*), intent(in) :: what
        if (.not. ok) then
            print '(2a)', "FAIL ", what
            failures = failures + 1
        end if
    end subroutine

end program
